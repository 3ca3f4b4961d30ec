// Both games' synthesised sounds, sample for sample. Each row is the
// fingerprint of a clip as it was tuned by ear: a change to the shared
// synthesiser or to a clip's recipe that alters what a player hears fails
// here, and a sound changed on purpose gets its row written anew.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Gameplay/KalvexSoundClips.h"
#include "LUDO/Script/Managers/LudoSoundClips.h"
#include "engine/audio/AudioClip.h"

namespace {

using Clip = std::shared_ptr<engine::audio::AudioClip>;

// One expected clip. Name and sample count are stored beside the hash so that a failure tells a
// renamed or resized clip from one whose samples alone changed.
struct ClipPrint {
    const char* name;
    std::size_t samples;
    std::uint64_t fingerprint;
};

// FNV-1a over the samples, low byte first.
std::uint64_t Fingerprint(const std::vector<std::int16_t>& samples) {
    // The standard 64-bit FNV starting value; the multiplier below is the matching prime. Changing
    // either would invalidate every row, and the product is meant to wrap modulo 2^64.
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::int16_t sample : samples) {
        // Goes through the unsigned type to get plain bits: -2 becomes 0xFFFE, hashed as FE and
        // then FF. Splitting by shifts rather than reading memory gives the same hash on any byte
        // order.
        const auto bits = static_cast<std::uint16_t>(sample);
        for (const auto byte : {static_cast<std::uint8_t>(bits & 0xFFu), static_cast<std::uint8_t>(bits >> 8)}) {
            // XOR before multiply is what makes this FNV-1a; the reverse order gives different
            // hashes.
            hash ^= byte;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// Compares clips with rows by position, so both lists must be in the same order.
void ExpectClips(const std::vector<Clip>& clips, std::span<const ClipPrint> expected) {
    // A fatal check, because the loop indexes `expected` with positions from `clips` and would run
    // past its end if there were fewer rows.
    ASSERT_EQ(clips.size(), expected.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // Adds the row's name to each failure message, which would otherwise not say which clip
        // differed.
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(clips[i]->Name(), expected[i].name);
        // Checked separately because the fingerprint covers samples only: the same samples at
        // another rate would play at a different speed and pitch.
        EXPECT_EQ(clips[i]->SampleRate(), engine::audio::AudioClip::kDefaultSampleRate);
        EXPECT_EQ(clips[i]->Samples().size(), expected[i].samples);
        EXPECT_EQ(Fingerprint(clips[i]->Samples()), expected[i].fingerprint);
    }
}

// The ten single clips in the order the Ludo test lists them, then the eight emoji sounds. A new
// clip needs its row at the matching position.
constexpr ClipPrint kLudoClips[] = {
    {"ludoMusic", 352800, 9634214338646267710ull},
    {"tokenMoveAudio", 3528, 15005012495216477227ull},
    {"trunAudio", 9702, 7938449732684491223ull},
    {"timerAudio", 22050, 5531756942482220858ull},
    {"killAudio", 15434, 13711281016249918428ull},
    {"winAudio", 56448, 3918484987933550725ull},
    {"loseAudio", 38808, 6632491013884181770ull},
    {"tokenEnterHomeAudio", 12348, 13020627167943452778ull},
    {"tokenEnterSafeZoneAudio", 13230, 2454611825688969609ull},
    {"diceAnimationAudio", 17770, 321216639067179061ull},
    {"emojiSound0", 10584, 11863284316039788841ull},
    {"emojiSound1", 10584, 14156989698038666974ull},
    {"emojiSound2", 10584, 7509962193996567543ull},
    {"emojiSound3", 10584, 2610074256249470230ull},
    {"emojiSound4", 10584, 5974236420289939346ull},
    {"emojiSound5", 10584, 14416753757000723475ull},
    {"emojiSound6", 10584, 5046220710997225748ull},
    {"emojiSound7", 10584, 2755057306810359649ull},
};

// Eleven effects, three blade sounds, three splatter sounds and the music, as the fruit test joins
// them. Names are compared exactly, so each row keeps the clip's own spelling.
constexpr ClipPrint kKalvexClips[] = {
    {"ThrowFruit", 9702, 380547485314908461ull},    {"ThrowBomb", 11466, 6923577800048353380ull},
    {"BombExplode", 39690, 1146642517288180268ull}, {"Blade", 6174, 10359690521981537229ull},
    {"BombFuse", 26455, 9355914911916181195ull},    {"MissFruit", 12348, 1229115779280755424ull},
    {"GameStart", 35280, 9344723135229848001ull},   {"Combo", 23814, 7213690573680049021ull},
    {"GameOver", 52920, 926581484799085757ull},     {"Splatter", 7056, 13878249659488342379ull},
    {"CounDown", 3969, 2683301137143130219ull},     {"blade0", 5292, 3106145434504945358ull},
    {"blade1", 6173, 795954331644827014ull},        {"blade2", 7056, 13659873187364030025ull},
    {"splatter0", 7056, 4961743687190750560ull},    {"splatter1", 7056, 14101920405047528557ull},
    {"splatter2", 7056, 5038480524526289367ull},    {"kalvexMusic", 564480, 8864155064420672575ull},
};

TEST(GameSounds, LudoClipsSoundAsTheyWereTuned) {
    using LudoClassic::LudoSoundClips;
    std::vector<Clip> clips = {
        LudoSoundClips::Music(),   LudoSoundClips::TokenMove(),      LudoSoundClips::Turn(),
        LudoSoundClips::Timer(),   LudoSoundClips::Kill(),           LudoSoundClips::Win(),
        LudoSoundClips::Lose(),    LudoSoundClips::TokenEnterHome(), LudoSoundClips::TokenEnterSafeZone(),
        LudoSoundClips::DiceRoll()};
    // Emoji sounds are appended in their own order, so reordering them fails the name checks even
    // if no sound changed.
    for (const Clip& emoji : LudoSoundClips::Emoji())
        clips.push_back(emoji);
    ExpectClips(clips, kLudoClips);
}

TEST(GameSounds, FruitClipsSoundAsTheyWereTuned) {
    using Kalvex::KalvexSoundClips;
    std::vector<Clip> clips = KalvexSoundClips::Effects();
    // Loops over pointers so that neither group is copied before its clips are appended; this
    // relies on both functions returning references to the same container type.
    for (const auto* group : {&KalvexSoundClips::BladeSounds(), &KalvexSoundClips::SplatterSounds()})
        clips.insert(clips.end(), group->begin(), group->end());
    // Added last to match the final row of the table.
    clips.push_back(KalvexSoundClips::Music());
    ExpectClips(clips, kKalvexClips);
}

}  // namespace
