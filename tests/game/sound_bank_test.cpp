// The sound bank on the real mixer, with SDL's dummy audio driver standing in for a speaker.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/diag.h"
#include "platform/process.h"
#include "sound/sound_bank.h"
#include "support/real_program.h"

namespace {

namespace fs = std::filesystem;

// A fatal end, thrown by the process hook so that a test can see its status.
struct ProcessEnded {
    int status;
};

[[noreturn]] void throwEnd(int status) {
    throw ProcessEnded{status};
}

void putLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A square-wave WAV in the device's own format, so the mixer keeps its length in bytes.
// Sounds last seconds: long enough to be still playing whenever a test looks.
void writeWav(const std::string& path, uint32_t frames) {
    constexpr uint32_t rate = 22050, channels = 2, bytesPerFrame = 4;
    const uint32_t dataBytes = frames * bytesPerFrame;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    putLe(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, channels, 2);
    putLe(out, rate, 4);
    putLe(out, rate * bytesPerFrame, 4);
    putLe(out, bytesPerFrame, 2);
    putLe(out, 16, 2);
    out << "data";
    putLe(out, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const uint16_t sample = (i / 50) % 2 ? 0x0800 : 0xf800;
        putLe(out, sample, 2);
        putLe(out, sample, 2);
    }
}

constexpr uint32_t ToneFrames = 3 * 22050;

// Channels whose sound ended or was halted, as the mixer reports them from its audio thread.
std::vector<int> gFinished;
void noteFinished(int channel) {
    gFinished.push_back(channel);
}

// A game directory with wav/ in a fresh temporary directory, the audio subsystem started on
// the dummy driver as start-up does it, and fatal ends turned into exceptions.
class SoundBankTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        std::string pattern = (fs::temp_directory_path() / "saucer-sound-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        previousDir_ = fs::current_path();
        fs::current_path(dir_);
        fs::create_directory("wav");
        previousHooks_ = setProcessHooks({throwEnd, nullptr});
        setDiagCapture(&diagnostics_);
    }

    void TearDown() override {
        bank_.closeSound();
        setDiagCapture(nullptr);
        setProcessHooks(previousHooks_);
        fs::current_path(previousDir_);
        fs::remove_all(dir_);
        SDL_Quit();
    }

    static void writeManifest(const std::string& text) {
        std::ofstream("wav/racket.elf", std::ios::binary) << text;
    }

    // A manifest of `count` sounds, all loaded from wav/tone.wav.
    void openTones(int count) {
        writeWav("wav/tone.wav", ToneFrames);
        std::string text = "#:" + std::to_string(count) + "\n";
        for (int i = 0; i < count; ++i)
            text += "w:tone\n";
        writeManifest(text);
        bank_.openSound();
        ASSERT_EQ(bank_.soundCount(), count);
        ASSERT_TRUE(diagnostics_.empty()) << diagnostics_;
    }

    // The status that openSound ended the process with, or -1000 when it returned.
    int openStatus() {
        try {
            bank_.openSound();
        } catch (const ProcessEnded& end) {
            return end.status;
        }
        return -1000;
    }

    std::vector<int> loadedVolumes() const {
        std::vector<int> volumes;
        for (int n = 0; n < bank_.soundCount(); ++n)
            if (Mix_Chunk* chunk = bank_.sound(n)) volumes.push_back(Mix_VolumeChunk(chunk, -1));
        return volumes;
    }

    SoundFlags flags_{1, 1, 1, 0};
    SoundBank bank_{flags_};
    std::string diagnostics_;

  private:
    fs::path dir_;
    fs::path previousDir_;
    ProcessHooks previousHooks_;
};

TEST_F(SoundBankTest, NoiseAndMusicFlagsDecideWhatSounds) {
    openTones(18);
    const std::set<int> everything = [] {
        std::set<int> all;
        for (int n = 0; n < 18; ++n)
            all.insert(n);
        return all;
    }();
    struct Case {
        int16_t noiseOn, musicOn;
        std::set<int> heard;
    };
    const Case cases[] = {
        {0, 1, {6, 17}},
        {0, 0, {}},
        {1, 0, everything},
        {1, 1, everything},
    };
    SoundPort& port = bank_;
    for (const Case& c : cases) {
        flags_.noiseOn = c.noiseOn;
        flags_.musicOn = c.musicOn;
        std::set<int> played, looped;
        for (int16_t n = 0; n < 18; ++n) {
            port.play(n, 0);
            if (Mix_Playing(n)) played.insert(n);
            Mix_HaltChannel(n);
            port.loop(n);
            if (Mix_Playing(n)) looped.insert(n);
            Mix_HaltChannel(n);
        }
        EXPECT_EQ(played, c.heard) << "noise " << c.noiseOn << ", music " << c.musicOn;
        EXPECT_EQ(looped, c.heard) << "noise " << c.noiseOn << ", music " << c.musicOn;
    }
    EXPECT_TRUE(diagnostics_.empty()) << diagnostics_;
}

TEST_F(SoundBankTest, ASoundRestartsOnItsOwnChannel) {
    openTones(12);
    gFinished.clear();
    Mix_ChannelFinished(noteFinished);
    bank_.playSound(Sound::Click, 0);
    bank_.playSound(Sound::Throw, 0);
    bank_.playSound(Sound::Click, 0);

    // The restart ended the first click once, and neither sound took the other's channel.
    SDL_LockAudio();
    const std::vector<int> finished = gFinished;
    SDL_UnlockAudio();
    EXPECT_EQ(finished, std::vector<int>{Sound::Click});
    EXPECT_TRUE(Mix_Playing(Sound::Click));
    EXPECT_TRUE(Mix_Playing(Sound::Throw));
    EXPECT_EQ(Mix_GetChunk(Sound::Click), bank_.sound(Sound::Click));
    EXPECT_EQ(Mix_GetChunk(Sound::Throw), bank_.sound(Sound::Throw));
    // All channels are reserved: a free-channel request finds none.
    EXPECT_EQ(Mix_PlayChannel(-1, bank_.sound(0), 0), -1);
    Mix_ChannelFinished(nullptr);
}

TEST_F(SoundBankTest, StopHaltsOnlyAPlayingChannelWhateverTheNoiseAndMusic) {
    openTones(18);
    bank_.loopSound(Sound::WaveMusic);
    bank_.stopSound(Sound::Throw);  // idle: nothing to halt, nothing to say
    bank_.stopSound(-1);
    bank_.stopSound(18);
    EXPECT_TRUE(Mix_Playing(Sound::WaveMusic));
    EXPECT_TRUE(diagnostics_.empty()) << diagnostics_;

    flags_.noiseOn = 0;
    flags_.musicOn = 0;
    bank_.stopSound(Sound::WaveMusic);
    EXPECT_FALSE(Mix_Playing(Sound::WaveMusic));
}

TEST_F(SoundBankTest, VolumeStartsAt16WhileTheSoundsOpenAt32) {
    openTones(3);
    EXPECT_EQ(bank_.volume(), 16);
    EXPECT_EQ(loadedVolumes(), std::vector<int>(3, 32));

    bank_.changeVolume(4);  // the first press makes everything quieter than it opened
    EXPECT_EQ(bank_.volume(), 20);
    EXPECT_EQ(loadedVolumes(), std::vector<int>(3, 20));

    bank_.setAllVolumes(50);
    EXPECT_EQ(bank_.volume(), 20);
    EXPECT_EQ(loadedVolumes(), std::vector<int>(3, 50));
}

TEST_F(SoundBankTest, VolumeStaysWithin0And128) {
    openTones(3);
    for (int i = 0; i < 40; ++i)
        bank_.changeVolume(-4);
    EXPECT_EQ(bank_.volume(), 0);
    EXPECT_EQ(loadedVolumes(), std::vector<int>(3, 0));
    for (int i = 0; i < 40; ++i)
        bank_.changeVolume(8);
    EXPECT_EQ(bank_.volume(), 128);
    EXPECT_EQ(loadedVolumes(), std::vector<int>(3, 128));
    bank_.changeVolume(-2);
    EXPECT_EQ(bank_.volume(), 126);

    bank_.changeVolume(INT_MAX);
    EXPECT_EQ(bank_.volume(), 128);
    bank_.changeVolume(INT_MIN);
    EXPECT_EQ(bank_.volume(), 0);
}

TEST_F(SoundBankTest, AFileThatFailsTakesNoNumberAndTheNextOneTakesItsPlace) {
    // Eighteen sounds, each of its own length, the third one missing: every later sound moves
    // up one number, so the brand picture's sound (15) is the seventeenth file, and the last
    // number holds none.
    std::string manifest = "#:18\n";
    for (uint32_t k = 0; k < 18; ++k) {
        std::string name(1, 's');
        name += std::to_string(k);
        if (k != 2) writeWav("wav/" + name + ".wav", 1000 + 100 * k);
        manifest += "w:" + name + "\n";
    }
    writeManifest(manifest);
    bank_.openSound();

    ASSERT_EQ(bank_.soundCount(), 18);
    EXPECT_EQ(diagnostics_.rfind("error load wav/s2.wav: ", 0), 0u) << diagnostics_;
    EXPECT_EQ(std::count(diagnostics_.begin(), diagnostics_.end(), '\n'), 1) << diagnostics_;
    for (uint32_t n = 0; n < 17; ++n) {
        const uint32_t file = n < 2 ? n : n + 1;
        const Mix_Chunk* sound = bank_.sound(static_cast<int>(n));
        ASSERT_NE(sound, nullptr) << n;
        EXPECT_EQ(sound->alen, (1000 + 100 * file) * 4) << n;
    }
    EXPECT_EQ(bank_.sound(17), nullptr);

    bank_.playSound(Sound::Brand, 0);
    ASSERT_TRUE(Mix_Playing(Sound::Brand));
    EXPECT_EQ(Mix_GetChunk(Sound::Brand)->alen, (1000 + 100 * 16) * 4);
}

TEST(SoundBankOfTheRealProgram, ABrokenFirstSoundMovesTheOthersUpAndTheGamePlaysOn) {
    // echo broken >wav/grab.wav; saucer-range --verify won-game.replay won-game.digests: every
    // later sound plays one number lower, and the mother ship's music (17), left with no sound,
    // is the mixer's refusal; the game is the same.
    ErrorLog log;
    const auto status = verifyKeptRun(
        "won-game",
        [](const std::string& dir) {
            fs::remove(dir + "/wav/grab.wav");
            std::ofstream(dir + "/wav/grab.wav") << "broken";
        },
        log);
    ASSERT_TRUE(status && WIFEXITED(*status)) << log.text();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << log.text();
    EXPECT_NE(log.text().find("error load wav/grab.wav: "), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("Mix_PlayChannel: "), std::string::npos) << log.text();
}

TEST_F(SoundBankTest, EmptyEntriesAndNumbersOutsideTheBankAreReportedNotPlayed) {
    writeWav("wav/grab.wav", ToneFrames);
    writeManifest("#:3\nw:grab\n");
    bank_.openSound();
    ASSERT_EQ(bank_.sound(1), nullptr);

    bank_.changeVolume(4);  // the empty entries are skipped, not handed to the mixer
    EXPECT_EQ(loadedVolumes(), std::vector<int>{20});

    for (int16_t n : {int16_t{1}, int16_t{3}, int16_t{-1}, int16_t{32767}}) {
        diagnostics_.clear();
        bank_.playSound(n, 0);
        EXPECT_EQ(diagnostics_.rfind("Mix_PlayChannel: ", 0), 0u) << n << ": " << diagnostics_;
        EXPECT_EQ(std::count(diagnostics_.begin(), diagnostics_.end(), '\n'), 1) << diagnostics_;
    }
    EXPECT_FALSE(Mix_Playing(1));
    bank_.playSound(0, 0);
    EXPECT_TRUE(Mix_Playing(0));
}

TEST_F(SoundBankTest, AQuietDeviceRestsAndTheNextSoundWakesIt) {
#ifdef SAUCER_HANDHELD
    GTEST_SKIP() << "the handheld keeps its device open";
#endif
    openTones(18);
    bank_.loopSound(Sound::WaveMusic);
    // A looping track keeps the device busy however long the game waits.
    for (uint32_t now = 0; now <= 5000; now += 500)
        bank_.restWhenQuiet(now);
    EXPECT_FALSE(bank_.resting());
    bank_.stopSound(Sound::WaveMusic);
    bank_.restWhenQuiet(5900);
    EXPECT_FALSE(bank_.resting()) << "a second of quiet first";
    bank_.restWhenQuiet(6000);
    ASSERT_TRUE(bank_.resting());
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_STOPPED);
    // Stopping and the volume work on a resting device; the next sound opens it again.
    bank_.stopSound(Sound::Click);
    bank_.changeVolume(4);
    bank_.playSound(Sound::Click, 0);
    EXPECT_FALSE(bank_.resting());
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    EXPECT_TRUE(Mix_Playing(Sound::Click));
    EXPECT_EQ(Mix_PlayChannel(-1, bank_.sound(0), 0), -1) << "every channel is reserved again";
    EXPECT_EQ(loadedVolumes(), std::vector<int>(18, 20));
    EXPECT_TRUE(diagnostics_.empty()) << diagnostics_;
}

TEST_F(SoundBankTest, CloseFreesTheSoundsAndClosesTheDevice) {
    openTones(2);
    bank_.loopSound(0);
    bank_.closeSound();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(bank_.soundCount(), 0);
    bank_.playSound(0, 0);  // no bank left: reported, not crashed
    EXPECT_EQ(diagnostics_.rfind("Mix_PlayChannel: ", 0), 0u) << diagnostics_;
}

TEST_F(SoundBankTest, WithAudioOffNothingOpensAndNothingSounds) {
    flags_.audioOn = 0;
    bank_.openSound();  // no manifest here, and no end either: it is never read
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(bank_.soundCount(), 0);
    bank_.playSound(5, 0);
    bank_.loopSound(6);
    bank_.stopSound(6);
    bank_.changeVolume(4);
    bank_.setAllVolumes(64);
    bank_.closeSound();
    EXPECT_EQ(bank_.volume(), 16);
    EXPECT_TRUE(diagnostics_.empty()) << diagnostics_;

    // Turned off after opening, the bank leaves the device as it is.
    flags_.audioOn = 1;
    openTones(18);
    bank_.loopSound(Sound::WaveMusic);
    flags_.audioOn = 0;
    bank_.stopSound(Sound::WaveMusic);
    bank_.playSound(Sound::Throw, 0);
    bank_.changeVolume(4);
    bank_.setAllVolumes(64);
    EXPECT_TRUE(Mix_Playing(Sound::WaveMusic));
    EXPECT_FALSE(Mix_Playing(Sound::Throw));
    EXPECT_EQ(bank_.volume(), 16);
    EXPECT_EQ(loadedVolumes(), std::vector<int>(18, 32));
    EXPECT_TRUE(diagnostics_.empty()) << diagnostics_;
}

TEST_F(SoundBankTest, AManifestThatCannotBeUsedEndsTheProcess) {
    struct Case {
        const char* manifest;  // nullptr: no file at all
        const char* line;
    };
    const Case cases[] = {
        {nullptr, "error reading wav/racket.elf\n"},
        {"w:grab\n#:18\n", "wav/racket.elf:1: sound record before the header\n"},
        {"#:1\nw:a\nw:b\n", "wav/racket.elf:3: more than 1 sound records\n"},
    };
    for (const Case& c : cases) {
        fs::remove("wav/racket.elf");
        if (c.manifest) writeManifest(c.manifest);
        diagnostics_.clear();
        EXPECT_EQ(openStatus(), 255) << c.line;
        EXPECT_EQ(diagnostics_, c.line);
        bank_.closeSound();
    }

    // One that is no regular file counts as invalid.
    fs::remove("wav/racket.elf");
    fs::create_directory("wav/racket.elf");
    diagnostics_.clear();
    EXPECT_EQ(openStatus(), 255);
    EXPECT_EQ(diagnostics_, "wav/racket.elf: not a regular file\n");
}

TEST_F(SoundBankTest, WithoutAnAudioDeviceTheDesktopPlaysOnInSilence) {
    writeManifest("#:18\n");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const int status = openStatus();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(status, -1000) << "the process goes on";
    EXPECT_EQ(diagnostics_.rfind("error initialize audio: ", 0), 0u) << diagnostics_;
    EXPECT_EQ(std::count(diagnostics_.begin(), diagnostics_.end(), '\n'), 1) << diagnostics_;
    EXPECT_TRUE(bank_.silent());
    // Every call is a no-op: nothing to play, no volume to move, nothing said.
    diagnostics_.clear();
    bank_.playSound(Sound::Click, 0);
    bank_.loopSound(Sound::WaveMusic);
    bank_.stopSound(Sound::WaveMusic);
    bank_.changeVolume(8);
    EXPECT_EQ(bank_.volume(), 16);
    EXPECT_EQ(diagnostics_, "");
}

}  // namespace
