// Kept runs: their checks, their file, and playing one through on the real program.
#include "shell/kept_runs.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/diag.h"
#include "platform/events.h"
#include "platform/process.h"
#include "platform/regular_open.h"
#include "rules/digest.h"
#include "shell/loop.h"

namespace {

constexpr uint64_t kFnvStart = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void fnv(uint64_t& hash, uint8_t byte) {
    hash ^= byte;
    hash *= kFnvPrime;
}

// The run being verified, for the process hooks that end it.
const KeptRun* gKept = nullptr;
int gPasses = 0;

// Once the recording has run out, nothing the game waits for can come: a pass that lasts longer
// than this on virtual time (the longest without input, a fade or a lock's wait, takes seconds)
// waits for ever.
constexpr uint32_t kLongestPassWithoutInput = 60000;
uint32_t gQuietSince = 0;  // virtual time of the later of the pass's start and the run-out
bool gRanOut = false;
bool gInLoop = false;  // start-up is over and the loop's passes are counted

// The first check the run has not reached: the next 100th pass, or the run's last.
int nextCheck() {
    const int next = (gPasses / kCheckEvery + 1) * kCheckEvery;
    return next <= gKept->passes ? next : gKept->passes;
}

// Watches every poll: a pass that waits on past the recording ends the verification.
void watchForStall() {
    uint64_t lastPoll = 0;
    if (!replayRanOut(lastPoll)) return;
    if (!gRanOut) {
        gRanOut = true;
        gQuietSince = gameTicks();
    }
    if (gameTicks() - gQuietSince <= kLongestPassWithoutInput) return;
    const std::string waiting = gInLoop ? "pass " + std::to_string(gPasses + 1) : "start-up";
    diag("verify: the recording ran out after poll %" PRIu64
         "; %s waits for input that will not come, so the check at pass %d was not reached\n",
         lastPoll, waiting.c_str(), nextCheck());
    std::fflush(stderr);
    std::_Exit(1);
}

[[noreturn]] void verdict() {
    const bool lasted = gPasses == gKept->passes;
    if (!lasted) {
        diag("verify: the run ended after %d passes; the kept run lasts %d\n", gPasses,
             gKept->passes);
    } else {
        diag("verify: %d passes, %zu checks of the world and the screen matched\n", gPasses,
             gKept->checks.size());
    }
    std::fflush(stderr);
    std::_Exit(lasted ? 0 : 1);
}

[[noreturn]] void endedWith(int) {
    verdict();
}

}  // namespace

uint64_t screenChecksum(const SDL_Surface* screen) {
    uint64_t hash = kFnvStart;
    const int bpp = screen->format->BytesPerPixel;
    for (int y = 0; y < screen->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(screen->pixels) + y * screen->pitch;
        for (int x = 0; x < screen->w; ++x) {
            // The pixel as the surface keeps it, in the processor's byte order, as SDL reads it.
            uint32_t raw = 0;
            std::memcpy(&raw, row + x * bpp, static_cast<size_t>(bpp));
            if constexpr (SDL_BYTEORDER == SDL_BIG_ENDIAN) raw >>= 8 * (4 - bpp);
            Uint8 r, g, b;
            SDL_GetRGB(raw, screen->format, &r, &g, &b);
            fnv(hash, r);
            fnv(hash, g);
            fnv(hash, b);
        }
    }
    return hash;
}

uint64_t dataFingerprint(const std::string& gameDir) {
    uint64_t hash = kFnvStart;
    for (const char* file : {"/bmp/range.elf", "/bmp/sprite.elf"}) {
        std::FILE* in = openRegularStream((gameDir + file).c_str(), "rb");
        if (in == nullptr) continue;
        for (int c; (c = std::fgetc(in)) != EOF;)
            fnv(hash, static_cast<uint8_t>(c));
        std::fclose(in);
    }
    return hash;
}

PassCheck checkPass(const Game& game) {
    return PassCheck{worldDigest(game.world), screenChecksum(game.pictures.screen)};
}

bool readKeptRun(const std::string& path, KeptRun& run, std::string& error) {
    std::FILE* in = openRegularStream(path.c_str(), "r");
    if (in == nullptr) {
        error = "cannot open " + path + ": " + whyNot(errno);
        return false;
    }
    run = KeptRun{};
    bool ok = std::fscanf(in, "data %" SCNx64 " passes %d", &run.data, &run.passes) == 2;
    PassCheck c;
    while (ok && std::fscanf(in, " %" SCNx64 " %" SCNx64, &c.world, &c.screen) == 2)
        run.checks.push_back(c);
    ok = ok && std::feof(in) && static_cast<int>(run.checks.size()) == run.passes / kCheckEvery;
    std::fclose(in);
    if (!ok) error = path + " is not a kept run's digests";
    return ok;
}

bool writeKeptRun(const std::string& path, const KeptRun& run) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) return false;
    std::fprintf(out, "data %" PRIx64 "\npasses %d\n", run.data, run.passes);
    for (const PassCheck& c : run.checks)
        std::fprintf(out, "%" PRIx64 " %" PRIx64 "\n", c.world, c.screen);
    return std::fclose(out) == 0;
}

void watchKeptRun(const KeptRun& kept) {
    gKept = &kept;
    gPasses = 0;
    gRanOut = false;
    gInLoop = false;
    gQuietSince = gameTicks();
    setPollObserver(watchForStall);
}

void verifyKeptRun(Game& game, const KeptRun& kept) {
    if (gKept != &kept) watchKeptRun(kept);
    gInLoop = true;
    // The exit path (a run that ends by leaving the game) ends the check as well.
    setProcessHooks(ProcessHooks{endedWith, verdict});
    while (gPasses < kept.passes) {
        gQuietSince = gameTicks();
        runLoopPass(game);
        if (++gPasses % kCheckEvery != 0) continue;
        const size_t n = gPasses / kCheckEvery - 1;
        const PassCheck now = checkPass(game);
        if (n < kept.checks.size() && !(now == kept.checks[n])) {
            const PassCheck& k = kept.checks[n];
            diag("verify: pass %d differs: world %016" PRIx64 " (kept %016" PRIx64
                 "), screen %016" PRIx64 " (kept %016" PRIx64 ")\n",
                 gPasses, now.world, k.world, now.screen, k.screen);
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
    verdict();
}
