// The range file: a header record, then one record per segment in order.
#include "files/range_file.h"

#include <new>
#include <string>

#include "files/record_reader.h"
#include "files/record_values.h"
#include "files/world_file.h"
#include "files/wrap16.h"

namespace {

constexpr int HeaderValues = 8;
constexpr int SegmentValues = 3;
constexpr int LongestRange = 32767;

// Builds the range record by record, keeping the running ground level of the height profile.
class RangeBuilder {
  public:
    RecordVerdict take(const Record& r) {
        if (r.kind == '#') return takeHeader(r.body);
        if (r.kind == 'r') return takeSegment(r.body);
        return std::nullopt;  // c, s and q records belong to the other files
    }
    bool hasHeader() const { return hasHeader_; }
    Range& result() { return range_; }

  private:
    RecordVerdict takeHeader(std::string_view body) {
        if (hasHeader_) return "second header record";
        int16_t v[HeaderValues];
        if (auto refusal = readRecordValues("header", body, v)) return refusal;
        RangeHeader& h = range_.header;
        h.floorY = v[0];
        h.segmentCount = v[1];
        h.groundY = v[2];
        h.pastureY = v[3];
        h.slopeStep = v[4];
        h.segmentWidth = v[5];
        h.reserved = v[6];
        h.backdrop = v[7];
        if (h.segmentCount <= 0)
            return "segment count " + std::to_string(h.segmentCount) + " is not positive";
        if (h.segmentWidth <= 0)
            return "segment width " + std::to_string(h.segmentWidth) + " is not positive";
        // Range x is a 16-bit position: the ring must end at or before 32766.
        if (h.segmentCount * h.segmentWidth > LongestRange)
            return std::to_string(h.segmentCount) + " segments of width " +
                   std::to_string(h.segmentWidth) + " make a range longer than " +
                   std::to_string(LongestRange);
        range_.segments.assign(static_cast<std::size_t>(h.segmentCount) + 1, RangeSegment{});
        level_ = wrap16(h.groundY - 2 * h.slopeStep);
        h.lastX = wrap16(h.segmentCount * h.segmentWidth - 1);
        hasHeader_ = true;
        return std::nullopt;
    }

    RecordVerdict takeSegment(std::string_view body) {
        if (!hasHeader_) return "segment record before the header";
        if (next_ >= range_.segments.size())
            return "more than " + std::to_string(range_.segments.size()) + " segment records";
        int16_t v[SegmentValues];
        if (auto refusal = readRecordValues("segment", body, v)) return refusal;
        RangeSegment& s = range_.segments[next_];
        s.slope = v[0];
        s.surface = v[1];
        s.fill = v[2];
        placeOnProfile(s);
        s.x = wrap16(static_cast<int>(next_) * range_.header.segmentWidth);
        ++next_;
        return std::nullopt;
    }

    // A rising segment stands one step above the level before it; a falling one stands at the
    // level and lowers it for the segments after it. Other slopes have no height.
    void placeOnProfile(RangeSegment& s) {
        const int16_t step = range_.header.slopeStep;
        if (s.slope == Slope::Rising) {
            level_ = wrap16(level_ - step);
            s.y = level_;
        } else if (s.slope == Slope::Flat) {
            s.y = level_;
        } else if (s.slope == Slope::Falling) {
            s.y = level_;
            level_ = wrap16(level_ + step);
        }
    }

    Range range_;
    bool hasHeader_ = false;
    int16_t level_ = 0;
    std::size_t next_ = 0;
};

}  // namespace

std::optional<FileFault> parseRange(std::string_view text, Range& range) {
    return buildWorldFile<RangeBuilder>(text, RangeFilePath, "fatal error allocating range", range);
}

std::optional<FileFault> loadRange(Range& range) {
    return loadWorldFile(RangeFilePath, range, parseRange);
}
