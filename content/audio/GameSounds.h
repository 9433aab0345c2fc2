#pragma once
// The recipes of the game's sounds, for the synthesizer (content/audio/Synth.h). Each kind
// has a character of its own: a soft click, a rising purchase chime, a merge whoosh ending in
// a ping, a card fanfare, a win jingle, a falling loss tune, a ticking wheel (a seamless loop),
// a coin clink; in battle, thuds for the monsters' blows (deeper and heavier with the level),
// a swish for a human's blow, a bow's twang and an arrow's thunk.
//
// Levels: the UI sounds peak at 0.3 to 0.45 and play alone. The battle's sounds peak lower
// (0.12 to 0.16, played at 0.6): a full-board fight starts dozens of them a second, and their
// sum must seldom reach the mixer's clamp (bench/audio_bench counts how often it does).
#include "content/audio/Synth.h"

namespace content::audio {

synth::Sound ClickSound();
synth::Sound PurchaseSound();
// pVariant 0 or 1: two takes of the whoosh, so repeated merges do not sound stamped out.
synth::Sound MergeSound(int pVariant);
synth::Sound NewCardSound();
synth::Sound WinSound();
synth::Sound LoseSound();
// Loops: its ticks are evenly spaced across the clip and each has died away before the end.
synth::Sound WheelSound();
// pVariant 0 or 1: two pitches of the clink.
synth::Sound CoinSound(int pVariant);

// A monster's blow at pLevel (1 and up; past 10 it keeps deepening, slowly).
synth::Sound MonsterAttackSound(int pLevel);
// A human's blow at pLevel (the levels the attack-sound paths name: 1, 4, 6, 8, then each).
synth::Sound HumanAttackSound(int pLevel);
synth::Sound ArrowShootSound();
synth::Sound ArrowHitSound();

}  // namespace content::audio
