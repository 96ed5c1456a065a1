// The sound manifest: a header with the sound count, then one record per sound name. Unlike
// the world files, a record's text after the colon is taken whole, commas and all.
#include "files/sound_manifest.h"

#include <new>

#include "files/file_reader.h"
#include "files/record_reader.h"
#include "files/record_values.h"

namespace {

class ManifestBuilder {
  public:
    RecordVerdict take(const Record& r) {
        if (r.kind == '#') return takeHeader(r.body);
        return takeName(r);
    }
    bool hasHeader() const { return hasHeader_; }
    SoundManifest& manifest() { return manifest_; }

  private:
    RecordVerdict takeHeader(std::string_view body) {
        if (hasHeader_) return "second header record";
        // The count is read as any record value is, up to its first character that is not a
        // digit, but kept whole in 32 bits.
        const int32_t count = readRecordNumber(body);
        if (count < 0) return "negative sound count " + std::to_string(count);
        if (count > SoundCountLimit)
            return "sound count " + std::to_string(count) + " above " +
                   std::to_string(SoundCountLimit);
        manifest_.soundCount = count;
        hasHeader_ = true;
        return std::nullopt;
    }

    RecordVerdict takeName(const Record& r) {
        if (!hasHeader_) return "sound record before the header";
        if (manifest_.sounds.size() >= static_cast<std::size_t>(manifest_.soundCount))
            return "more than " + std::to_string(manifest_.soundCount) + " sound records";
        if (r.body.size() > SoundNameCapacity)
            return "sound name longer than " + std::to_string(SoundNameCapacity) + " characters";
        manifest_.sounds.push_back({std::string(r.body), r.line});
        return std::nullopt;
    }

    SoundManifest manifest_;
    bool hasHeader_ = false;
};

}  // namespace

std::optional<FileFault> parseSoundManifest(std::string_view text, SoundManifest& manifest) {
    ManifestBuilder builder;
    try {
        if (auto fault = scanRecords(text, "#w", SoundManifestPath,
                                     [&](const Record& r) { return builder.take(r); }))
            return fault;
    } catch (const std::bad_alloc&) {
        return FileFault{MemoryFaultStatus, "wav/racket.elf: out of memory"};
    }
    if (!builder.hasHeader()) return invalidFile(SoundManifestPath, 0, "no header record");
    manifest = std::move(builder.manifest());
    return std::nullopt;
}

std::optional<FileFault> loadSoundManifest(SoundManifest& manifest) {
    FileText file = readWholeFile(SoundManifestPath);
    if (file.outcome == ReadOutcome::CannotOpen)
        return FileFault{FileFaultStatus, "error reading wav/racket.elf"};
    if (file.outcome != ReadOutcome::Read)
        return unreadableFile(SoundManifestPath, file.outcome != ReadOutcome::NotRegular);
    return parseSoundManifest(file.text, manifest);
}
