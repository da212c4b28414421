#pragma once

#include "song.h"

// The game's music, each a function that writes its song.
namespace vantrix::content {

// The title and the menus.
Song titleSong();     // heroic, D minor: the skins' title track
Song menuSong();      // unhurried and warm: the options window
Song chatSong();      // a swinging groove: the lobby between stages
Song gameOverSong();  // a falling lament that rings out
Song levelEndSong();  // a short fanfare: stage cleared

// Our stages.
Song cavernSong();   // crystal caverns: bells echoing in the dark over a deep pulse
Song foundrySong();  // the orbital foundry: hammering, metal and steam
Song bossSong();     // every stage's boss: fast, chromatic, relentless

// The campaign's coming stages.
Song hiveSong();     // a living nest: squelching bass, wet percussion, a wavering voice
Song stormSong();    // a flight through a storm: fast, driving, thunder
Song ruinsSong();    // an ancient temple: marimba, frame drums, a reed over a drone
Song citadelSong();  // the last fortress: choir, organ and heavy drums

}  // namespace vantrix::content
