// Recorded runs replay frame by frame: the seed and the pad events at their polls are all the
// rules depend on.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "platform/events.h"
#include "platform/replay.h"
#include "rules/digest.h"
#include "support/autopilot.h"
#include "support/harness.h"
#include "support/new_game.h"

namespace {

// Plays the game in a harness while its pad events are recorded, plays it again from the recording
// and compares digests of the two worlds; further tests feed hand-written text to the reader and
// make a write fail. recordInto and replayFrom are given no harness, so the tests that compare
// runs attach the writer or the replay at the same point, before the herd starts, which keeps the
// start-up's events in the recording too. The seed goes both to the harness and into the
// recording's header, and the replaying harness takes it from there. A writer is detached before
// it goes out of scope.
constexpr unsigned kSeed = 5;
constexpr int kPasses = 1500;

// Digests of the world every 100 passes.
std::vector<uint64_t> runAndDigest(Harness& h, Autopilot* pilot) {
    std::vector<uint64_t> digests;
    // A game that ends early gives fewer digests rather than a failure here, so comparing two
    // results also compares how long the runs lasted.
    for (int pass = 0; pass < kPasses && !h.ended(); ++pass) {
        // A replay passes a null pilot: its input comes from the recording, and a second source
        // would change the run.
        if (pilot) pilot->drive();
        if (!h.runPasses(1)) break;
        // Taken after passes 99, 199 and so on to 1499, counting from 0, so a full run of 1500
        // passes gives 15 digests. A difference between two runs therefore shows to within 100
        // passes.
        if (pass % 100 == 99) digests.push_back(worldDigest(h.world()));
    }
    return digests;
}

TEST(Replay, ARecordedGameReplaysFrameByFrame) {
    const std::string path = std::filesystem::temp_directory_path() /
                             ("saucer-replay-" + std::to_string(getpid()) + ".txt");
    std::vector<uint64_t> recorded;
    {
        HarnessOptions options;
        options.seed = kSeed;
        Harness h(options);
        ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(path, kSeed, error)) << error;
        // Attached before startNewHerd, as replayFrom is below. Attaching on one side later than
        // on the other would lose the events of the start.
        recordInto(&writer);
        ASSERT_TRUE(startNewHerd(h));
        Autopilot pilot(h);
        recorded = runAndDigest(h, &pilot);
        recordInto(nullptr);
        // Guards against an empty success: two runs in which nothing happened would match as well.
        // The harness and the writer are gone after this block, before the file is read back.
        ASSERT_GT(pilot.throws(), 10);
    }
    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplay(path, replay, error)) << error;
    EXPECT_EQ(replay.seed, kSeed);
    EXPECT_GT(replay.events.size(), 20u);

    HarnessOptions options;
    options.seed = replay.seed;
    Harness h(options);
    replayFrom(&replay);
    ASSERT_TRUE(startNewHerd(h));
    const std::vector<uint64_t> replayed = runAndDigest(h, nullptr);
    EXPECT_EQ(replayed, recorded);
    std::filesystem::remove(path);
}

// Plays a new herd on seed kSeed as `play` says, recording it; the recording's text and the
// world's digests `play` returns.
struct RecordedRun {
    std::string text;
    std::vector<uint64_t> digests;
};
// The play function gets a harness whose new herd has already started and whose recording is
// already on. Failures use EXPECT because the ASSERT macros return without a value and cannot
// stand in a function that returns one.
RecordedRun recordRun(const std::function<std::vector<uint64_t>(Harness&)>& play) {
    const std::string path = std::filesystem::temp_directory_path() /
                             ("saucer-replay-run-" + std::to_string(getpid()) + ".txt");
    RecordedRun run;
    {
        HarnessOptions options;
        options.seed = kSeed;
        Harness h(options);
        ReplayWriter writer;
        std::string error;
        EXPECT_TRUE(writer.open(path, kSeed, error)) << error;
        recordInto(&writer);
        EXPECT_TRUE(startNewHerd(h));
        run.digests = play(h);
        // The writer is a local of this block, so it must be detached while it still exists.
        recordInto(nullptr);
    }
    std::ifstream file(path);
    // Stream buffer iterators copy the bytes as they are; reading with >> would drop the spaces
    // and line ends that the recording's format depends on.
    run.text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return run;
}

// A harness replaying `replay` on a new herd.
std::unique_ptr<Harness> replaying(const Replay& replay) {
    HarnessOptions options;
    options.seed = replay.seed;
    // replayFrom is given the address of the caller's replay, so the caller keeps that object
    // alive for as long as it runs the returned harness.
    auto h = std::make_unique<Harness>(options);
    replayFrom(&replay);
    EXPECT_TRUE(startNewHerd(*h));
    return h;
}

// A hold while the player is away is no event of the game's: a run recorded across one replays
// to the same worlds, and its recording keeps no trace of it.
TEST(Replay, ARunRecordedAcrossAHoldReplaysToTheSameWorlds) {
    // The focus goes 300 ms after the herd has started, and space is pressed at 4000 and released
    // at 4100. All three are queued before the autopilot drives its first pass, so the hold falls
    // inside the digested run.
    const RecordedRun run = recordRun([](Harness& h) {
        h.windowFocus(false, SDL_APPINPUTFOCUS, h.now() + 300);
        h.key(SDLK_SPACE, true, h.now() + 4000);
        h.key(SDLK_SPACE, false, h.now() + 4100);
        Autopilot pilot(h);
        return runAndDigest(h, &pilot);
    });
    EXPECT_EQ(run.text.find("unfocus"), std::string::npos);
    Replay replay;
    std::string error;
    ASSERT_TRUE(parseReplay(run.text, "run", replay, error)) << error;
    // The temporary harness lives until the end of the whole expression, so it outlasts the run
    // made on it.
    EXPECT_EQ(runAndDigest(*replaying(replay), nullptr), run.digests);
}

// A recording made before the game held itself keeps its losses of focus, which paused play into
// the main menu, and replays so.
TEST(Replay, AnOlderRecordingsLossOfFocusStillPausesAsItDidThen) {
    // The digests are not used here, so the run returns none; ten passes are enough to get a
    // recording that holds the start of a herd.
    const RecordedRun run = recordRun([](Harness& h) {
        EXPECT_TRUE(h.runPasses(10));
        return std::vector<uint64_t>{};
    });
    Replay replay;
    std::string error;
    ASSERT_TRUE(parseReplay(run.text, "run", replay, error)) << error;
    // The loss of focus is added to the parsed events, 20 polls after the last one, so the order
    // of polls still holds. back() needs at least one event, which the recorded start has to
    // supply.
    replay.events.push_back(ReplayEvent{replay.events.back().poll + 20, false, 0, true});
    const auto h = replaying(replay);
    EXPECT_TRUE(h->runUntil([&] { return h->world().gameState == GameState::MainMenu; }, 2000));
}

// A recording's text written to a file of its own, removed with the object.
class ReplayFile {
  public:
    explicit ReplayFile(const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("saucer-replay-file-" + std::to_string(getpid()) + ".txt")) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before path() is used. Binary mode keeps "\r\n" as written. The name depends on the
        // process alone, so two of these objects must not be alive at once.
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~ReplayFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

const std::string kHead = "saucer-range replay 1\nseed 1\n";

TEST(Replay, EveryLineIsCheckedWholeAndARefusalNamesIt) {
    // Many cases sit just outside a limit: 4294967296 is one more than 32 bits hold, button 19 is
    // one past the last, and key 64 is one before 'A'. A header without its last line end is
    // refused, while a cut among the events is accepted, as a later test shows.
    const struct {
        std::string text;
        const char* why;  // after "path:"
    } cases[] = {
        {"", "1: the recording is cut short in its header"},
        {"not a replay\nseed 1\n", "1: not a replay of this game"},
        {"saucer-range replay 1 and more\nseed 1\n", "1: not a replay of this game"},
        {"saucer-range replay 12\nseed 1\n", "1: not a replay of this game"},
        {"saucer-range replay 1\nseed x\n", "2: the seed is not a number from 0 to 4294967295"},
        {"saucer-range replay 1\nseed 4294967296\n",
         "2: the seed is not a number from 0 to 4294967295"},
        {"saucer-range replay 1\nseed -1\n", "2: the seed is not a number from 0 to 4294967295"},
        {"saucer-range replay 1\nseed 1 2\n", "2: the seed is not a number from 0 to 4294967295"},
        {"saucer-range replay 1\nse", "2: the recording is cut short in its header"},
        {kHead + "poll -1 down 8\n", "3: the poll number is not one from 0 to 4294967295"},
        {kHead + "poll 99999999999999999999999 down 8\n",
         "3: the poll number is not one from 0 to 4294967295"},
        {kHead + "poll 4294967296 down 8\n", "3: the poll number is not one from 0 to 4294967295"},
        {kHead + "poll +5 down 8\n", "3: the poll number is not one from 0 to 4294967295"},
        {kHead + "poll 5 down 12\npoll 4 up 12\n",
         "4: the poll number does not follow the line before"},
        {kHead + "poll 5 unfocus\npoll 5 up 12\n",
         "4: the poll number does not follow the line before"},
        {kHead + "poll 5 sideways 12\n", "3: no event of that kind"},
        {kHead + "poll 5 down 19\n", "3: the button is not one from 0 to 18"},
        {kHead + "poll 5 down 999\n", "3: the button is not one from 0 to 18"},
        {kHead + "poll 5 down\n", "3: the button is not one from 0 to 18"},
        {kHead + "poll 5 down 8 trailing\n", "3: more than the event on the line"},
        {kHead + "poll 5 unfocus 3\n", "3: more than the event on the line"},
        {kHead + "poll 5 quit 1\n", "3: more than the event on the line"},
        // A space after the last word was taken quietly.
        {kHead + "poll 5 down 8 \n", "3: more than the event on the line"},
        {kHead + "poll 5 unfocus \r\n", "3: more than the event on the line"},
        {kHead + "poll 5 type 64\n",
         "3: not a key the name entry takes (A to Z, space, Return, Escape)"},
        {kHead + "poll 5 type 97\n",
         "3: not a key the name entry takes (A to Z, space, Return, Escape)"},
        {kHead + "poll 5 type 300\n",
         "3: not a key the name entry takes (A to Z, space, Return, Escape)"},
        {kHead + "poll 5 type\n",
         "3: not a key the name entry takes (A to Z, space, Return, Escape)"},
        {kHead + "poll 5 type 65 66\n", "3: more than the event on the line"},
        {kHead + "poll  5 down 8\n", "3: the poll number is not one from 0 to 4294967295"},
        {kHead + "\npoll 5 down 8\n", "3: not an event line"},
        {kHead + "seed 2\n", "3: not an event line"},
        {kHead + "poll 5 words\n", "3: the texts name neither keys nor pad"},
        {kHead + "poll 5 words mouse\n", "3: the texts name neither keys nor pad"},
        {kHead + "poll 5 words pad 1\n", "3: more than the event on the line"},
        // Only a change of wording shares its poll, with the event after it.
        {kHead + "poll 5 down 8\npoll 5 words pad\n",
         "4: the poll number does not follow the line before"},
        {kHead + "poll 5 words pad\npoll 4 down 8\n",
         "4: the poll number does not follow the line before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ReplayFile file(c.text);
        Replay replay;
        std::string error;
        EXPECT_FALSE(readReplay(file.path(), replay, error));
        // The whole message is compared, so a case refused for another reason, or on another line,
        // fails too.
        EXPECT_EQ(error, file.path() + ":" + c.why);
    }
    Replay replay;
    std::string error;
    // A file that cannot be opened has no line to name, so its message gives the system's reason
    // instead.
    EXPECT_FALSE(readReplay("/nonexistent/run.replay", replay, error));
    EXPECT_EQ(error, "cannot open /nonexistent/run.replay: No such file or directory");
}

TEST(Replay, TheLimitsOfEachNumberAreAccepted) {
    const ReplayFile file(
        "saucer-range replay 1\r\nseed 4294967295\r\npoll 0 down 0\npoll 7 unfocus\n"
        "poll 8 type 32\npoll 9 type 90\npoll 10 type 27\npoll 11 quit\npoll 4294967295 up 18\n");
    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplay(file.path(), replay, error)) << error;
    EXPECT_EQ(replay.seed, 4294967295u);
    ASSERT_EQ(replay.events.size(), 7u);
    EXPECT_TRUE(replay.events[1].focusLost);
    EXPECT_EQ(replay.events[2].typed, ' ');
    EXPECT_EQ(replay.events[3].typed, 'Z');
    EXPECT_EQ(replay.events[4].typed, '\x1b');
    EXPECT_TRUE(replay.events[5].quit);
    EXPECT_EQ(replay.events[6].poll, 4294967295u);
    EXPECT_EQ(replay.events[6].button, 18);
    EXPECT_FALSE(replay.events[6].pressed);
    // The text ends with a line end, so no line counts as cut.
    EXPECT_EQ(replay.cutAtLine, 0);
    for (const ReplayEvent& e : replay.events) {
        Replay again;
        // Each event goes alone after a fresh header, is parsed and is written again; equal text
        // shows that no part of it was lost. An event at poll 4294967295 passes here as well,
        // since nothing has to follow it.
        ASSERT_TRUE(parseReplay(kHead + replayLine(e) + "\n", "again", again, error)) << error;
        EXPECT_EQ(replayLine(again.events.at(0)), replayLine(e));
    }
}

TEST(Replay, ChangesOfWordingShareThePollOfTheEventAfterThem) {
    const std::string lines =
        "poll 7 words pad\npoll 7 words keys\npoll 7 down 3\npoll 9 words pad\n";
    Replay replay;
    std::string error;
    ASSERT_TRUE(parseReplay(kHead + lines, "words", replay, error)) << error;
    ASSERT_EQ(replay.events.size(), 4u);
    EXPECT_TRUE(replay.events[0].wordingSet);
    EXPECT_EQ(replay.events[0].wording, Wording::Pad);
    EXPECT_EQ(replay.events[1].wording, Wording::Keys);
    EXPECT_FALSE(replay.events[2].wordingSet);
    std::string written;
    for (const ReplayEvent& e : replay.events)
        written += replayLine(e) + "\n";
    // Equal text shows that both changes at poll 7 are kept, in order, though the second replaces
    // the first at once. The last line shows that a change needs no event after it.
    EXPECT_EQ(written, lines);
}

TEST(Replay, ARecordingCutMidLineKeepsEveryWholeEvent) {
    const struct {
        std::string text;
        size_t events;
        // The number of the cut line, counting from 1 with the header's two lines included, or 0
        // when the text ends with a line end. "up 1" would read as a valid button, so a last line
        // without its end is dropped even when it looks complete, as "up 12" does.
        int cutAt;
    } cases[] = {
        {kHead + "poll 5 down 12\npoll 9 up 1", 1, 4},  // "up 12" cut after its first digit
        {kHead + "poll 5 down 12\npoll 9 up 12", 1, 4},
        {kHead + "poll 5 down 12\npo", 1, 4},
        {kHead + "poll 5 down 12\npoll 3 garbage", 1, 4},  // the cut line is not read at all
        {kHead + "pol", 0, 3},
        {kHead, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ReplayFile file(c.text);
        Replay replay;
        std::string error;
        ASSERT_TRUE(readReplay(file.path(), replay, error)) << error;
        EXPECT_EQ(replay.events.size(), c.events);
        EXPECT_EQ(replay.cutAtLine, c.cutAt);
    }
}

TEST(Replay, AFileLargerThanAnyGameMakesIsRefused) {
    // Good lines throughout, but more of them than any real run writes.
    std::string text = kHead;
    // Stops at the first line that takes the text over the limit. Lines of about 20 characters
    // make some 800,000 of them, so the poll numbers stay in the millions, far below the 32-bit
    // limit, and the size is the one thing wrong.
    for (uint64_t poll = 0; text.size() <= LargestReplayBytes; poll += 7)
        text += "poll " + std::to_string(poll) + " down 12\n";
    const ReplayFile file(text);
    Replay replay;
    std::string error;
    EXPECT_FALSE(readReplay(file.path(), replay, error));
    EXPECT_EQ(error, file.path() + " is larger than any recording of a game (more than 16 MB)");
    EXPECT_TRUE(replay.events.empty());
}

TEST(Replay, AWriteThatFailsIsReportedOnceAndTheGameGoesOn) {
    // A file size limit that the recording's header just fits, as a disk that fills after it.
    HarnessOptions options;
    options.seed = kSeed;
    Harness h(options);
    // The herd starts before the writer is attached, unlike in the tests above, so the file holds
    // the header alone when its size is taken as the limit.
    ASSERT_TRUE(startNewHerd(h));
    const std::string path = h.dir() + "/run.replay";
    ReplayWriter writer;
    std::string error;
    ASSERT_TRUE(writer.open(path, kSeed, error)) << error;
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG,
    // whose text is the "File too large" expected below.
    const auto oldSizeAction = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit limit = oldLimit;
    // Lowers the soft limit alone. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards without privileges.
    limit.rlim_cur = std::filesystem::file_size(path);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    recordInto(&writer);
    // Five taps, the first after 100 ms and the others 200 ms apart, give the recording several
    // events to write, so a report made for each failure would show up more than once.
    for (int i = 0; i < 5; ++i)
        h.tap(Pad::A, h.now() + 100 + 200 * static_cast<uint32_t>(i));
    // EXPECT, not ASSERT, so that a failure here still reaches the lines that restore the limit
    // and the signal action. Both belong to the whole process and would affect later tests.
    EXPECT_TRUE(h.runPasses(100));
    recordInto(nullptr);
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldSizeAction);

    const std::string line = "saucer-range: cannot write " + path +
                             ": File too large; the rest of the run is not recorded\n";
    const size_t at = h.errors().find(line);
    ASSERT_NE(at, std::string::npos) << h.errors();
    // The search starts just past the first report, so a second one would be found even if its
    // wording differed after "cannot write".
    EXPECT_EQ(h.errors().find("cannot write", at + line.size()), std::string::npos) << "said once";
    EXPECT_FALSE(h.ended());
    EXPECT_EQ(h.world().gameState, GameState::Play);
}

}  // namespace
