/*
 * Writes the enemy settings INI: one section for each flying enemy (32), installation (19) and
 * boss (12). The values come from fixed tables plus frame and pattern sizes read off the drawn
 * pictures. SettingsWriter indexes the pictures by name, and each section method writes its keys
 * into one IniFile that save() puts on disk at the end. Any name a section needs but nothing drew
 * stops the run with a logic_error, before anything is saved. builtInParameters returns the two
 * parameters from the same tables.
 */
#include "enemy_settings_file.h"

#include <map>
#include <stdexcept>
#include <string>

#include "enemy_art.h"
#include "enemy_catalogue.h"
#include "platform/ini_file.h"

namespace vantrix::content {
namespace {

using art::named;

// What every family shares. AnimSpeed is in 1/8192 frame per millisecond; types whose frames are
// driven by their own move are not animated by the engine.
struct Common {
  // The fields are in aggregate-initialisation order, so table rows fill them by position. For
  // example, {3, 0, false} means 3 hits, speed 0, not animated, with the rest left at their
  // defaults.
  int nHits = 1;
  // By the unit above, 64 is 64/8192 = 1/128 frame per millisecond, one frame every 128 ms.
  int animSpeed = 64;
  bool animado = true;
  int parametro1 = 0;
  int parametro2 = 0;
  bool mataJugadores = true;
  bool noColision = false;
};

// Row n-1 holds flying type n. Row 30, {1, 48, true, 0, 0, false, true}, is the only row that
// turns off MataJugadores and turns on NoColision.
constexpr Common kFlying[32] = {
    {1, 80},
    {1, 80},
    {1, 64},
    {1, 64, true, 32},
    {3, 0, false},
    {2, 0, false},
    {1, 64, true, 24},
    {3, 20, false},
    {2, 40},
    {4, 48, true, 20},
    {1, 80},
    {2, 64, true, 10},
    {1, 96},
    {1, 64},
    {1, 80},
    {6, 0, false},
    {1, 64},
    {4, 64},
    {2, 80},
    {2, 64},
    {1, 80},
    {1, 64},
    {1, 160},
    {2, 48},
    {3, 32, true, 20},
    {3, 32},
    {2, 48, true, 6},
    {2, 32, true, 8},
    {1, 40},
    {2, 80},
    {1, 48, true, 0, 0, false, true},
    {3, 64},
};

struct Installation {
  Common common;
  // These three fields are written unchanged as NormalShoot, XDisparo and YDisparo.
  bool normalShoot;
  int xDisparo;
  int yDisparo;
};

// Row n-1 holds installation type n. For example, row 0 gives 8 hits, no animation, parameters 100
// and 5, NormalShoot off, XDisparo 24 and YDisparo 8.
constexpr Installation kInstallations[19] = {
    {{8, 0, false, 100, 5}, false, 24, 8},
    {{6, 32}, false, 4, 16},
    {{6, 0, false}, false, 14, 22},
    {{8, 0, false}, false, 14, 22},
    {{4, 24}, true, 16, 18},
    {{6, 0, false, 3}, false, 20, 24},
    {{4, 48, true, 150, 12}, false, 16, 10},
    {{24, 24}, true, 24, 20},
    {{10, 32}, true, 12, 12},
    {{10, 32}, true, 4, 18},
    {{6, 0, false}, true, 24, 17},
    {{5, 16}, true, 20, 6},
    {{8, 0, false}, false, 24, 16},
    {{12, 48, true, 4, 100}, false, 20, 24},
    {{10, 48}, true, 24, 20},
    {{12, 48, true, 6, 4}, true, 8, 14},
    {{8, 16}, false, 24, 24},
    {{8, 0, false, 100}, false, 16, 16},
    {{4, 0, false, 100}, false, 16, 16},
};

struct Boss {
  Common common;
  bool normalShoot;
};

// Row n-1 holds boss type n.
constexpr Boss kBosses[12] = {
    {{6, 16, false}, false},  // the shell opens and closes at this speed
    {{5, 48}, true},
    {{6, 32}, false},
    {{6, 96}, false},
    {{6, 48, true, 20}, false},
    {{6, 64}, false},
    {{6, 48}, true},
    {{10, 48}, false},
    {{12, 48}, false},
    {{6, 48}, true},
    {{40, 48, true, 3, 3}, false},
    {{30, 64, true, 6, 10}, true},  // the serpent's pieces about a piece apart at the usual speeds
};

class SettingsWriter {
 public:
  explicit SettingsWriter(const std::vector<GeneratedPicture>& pictures) {
    // The map stores pointers into the caller's vector, so that vector must outlive the writer and
    // stay unchanged. A repeated name keeps the later picture.
    for (const auto& picture : pictures) pictures_[picture.name] = &picture;
  }

  void flying(int type) {
    // For example, type 7 writes section Enemy07 with the frames of picture Enemy07A.
    const std::string section = named("Enemy%02d", type);
    frames(section, "", named("Enemy%02dA", type));
    common(section, kFlying[type - 1]);
  }

  void installation(int type) {
    const Installation& info = kInstallations[type - 1];
    const std::string section = named("Base_%02d", type);
    // The found picture is kept so that hitBox can use its pattern size.
    const GeneratedPicture& picture = frames(section, "", named("Base_%02dA", type));
    common(section, info.common);
    auxiliaries(section, "Bas", type);
    hitBox(section, picture);
    ini_.writeBool(section, "NormalShoot", info.normalShoot);
    ini_.writeInteger(section, "XDisparo", info.xDisparo);
    ini_.writeInteger(section, "YDisparo", info.yDisparo);
  }

  void boss(int type) {
    const Boss& info = kBosses[type - 1];
    const BossLayout& layout = bossLayout(type);
    const std::string section = named("Boss_%02d", type);
    // Every boss gets the same fixed laser values.
    lasers(section);
    ini_.writeBool(section, "NormalShoot", info.normalShoot);
    ini_.writeInteger(section, "NormalShootX", 8);
    // NormalShootX is always 8, and NormalShootY is the middle of the layout height.
    ini_.writeInteger(section, "NormalShootY", layout.height / 2);
    const GeneratedPicture& picture = frames(section, "", named("Boss_%02dA", type));
    common(section, info.common);
    for (std::size_t i = 0; i < layout.cores.size(); ++i) {
      const int n = static_cast<int>(i + 1);
      ini_.writeBool(section, "Core" + std::to_string(n), true);
      ini_.writeInteger(section, "XCore" + std::to_string(n), layout.cores[i].x);
      ini_.writeInteger(section, "YCore" + std::to_string(n), layout.cores[i].y);
      // For example, core 2 of boss 3 reads picture BosCo03A2 and writes FramesH2, FramesV2 and
      // SeparadorSprite2.
      frames(section, std::to_string(n), named("BosCo%02dA%d", type, n), true);
    }
    for (std::size_t j = 0; j < layout.mouths.size(); ++j) {
      // Mouth numbers have two digits, so the keys run Laser01, XLaser01 and so on.
      const std::string jj = named("%02d", static_cast<int>(j + 1));
      ini_.writeBool(section, "Laser" + jj, true);
      ini_.writeInteger(section, "XLaser" + jj, layout.mouths[j].x);
      ini_.writeInteger(section, "YLaser" + jj, layout.mouths[j].y);
      ini_.writeInteger(section, "LaserType" + jj, layout.mouths[j].tipo);
    }
    auxiliaries(section, "Bos", type);
    hitBox(section, picture);
  }

  void save(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    // A false return from save turns into a runtime_error.
    if (!ini_.save(file, false)) throw std::runtime_error("cannot write " + file.string());
  }

 private:
  const GeneratedPicture& picture(const std::string& name) const {
    const auto found = pictures_.find(name);
    // A name the tables expect but that nothing drew is an error, so no section is written with
    // missing frame keys.
    if (found == pictures_.end()) throw std::logic_error("no picture drawn for " + name);
    return *found->second;
  }

  // FramesH/FramesV as the picture is cut; `suffix` numbers a core's keys ("FramesH2"), and auxiliary
  // pictures use their own prefix ("Bas2FramesH") through `prefix`.
  const GeneratedPicture& frames(const std::string& section, const std::string& suffix,
                                 const std::string& name, bool numbered = false,
                                 const std::string& prefix = "") {
    const GeneratedPicture& found = picture(name);
    // For example, a 128x32 picture cut into 32x32 patterns gives FramesH 4 and FramesV 1.
    const int across = found.pixels->w / found.patternWidth;
    const int down = found.pixels->h / found.patternHeight;
    // The suffix is appended only when numbered is true. The prefix is always prepended.
    ini_.writeInteger(section, prefix + "FramesH" + (numbered ? suffix : ""), across);
    ini_.writeInteger(section, prefix + "FramesV" + (numbered ? suffix : ""), down);
    ini_.writeInteger(section, prefix + "SeparadorSprite" + (numbered ? suffix : ""), 0);
    return found;
  }

  void common(const std::string& section, const Common& c) {
    // FreeFrames is always true and AnimPause always 0, whatever the type.
    ini_.writeBool(section, "FreeFrames", true);
    ini_.writeInteger(section, "AnimSpeed", c.animSpeed);
    ini_.writeInteger(section, "AnimPause", 0);
    ini_.writeBool(section, "Animado", c.animado);
    ini_.writeInteger(section, "NHits", c.nHits);
    ini_.writeBool(section, "NoColision", c.noColision);
    ini_.writeBool(section, "MataJugadores", c.mataJugadores);
    ini_.writeInteger(section, "Parametro1Value", c.parametro1);
    ini_.writeInteger(section, "Parametro2Value", c.parametro2);
  }

  // Every auxiliary picture drawn for the type is switched on ("Bas2Enabled"), the others off.
  void auxiliaries(const std::string& section, const std::string& prefix, int type) {
    // Slots 2 to 6 are probed by name. Prefix Bas, slot 3 and type 5 look for Bas3_05A. When it is
    // found, Bas3Enabled is true and its frames go under Bas3FramesH, Bas3FramesV and
    // Bas3SeparadorSprite.
    for (int i = 2; i <= 6; ++i) {
      const std::string key = prefix + std::to_string(i);
      const std::string name = named("%s%d_%02dA", prefix.c_str(), i, type);
      const bool drawn = pictures_.contains(name);
      ini_.writeBool(section, key + "Enabled", drawn);
      if (drawn) frames(section, "", name, false, key);
    }
  }

  void hitBox(const std::string& section, const GeneratedPicture& found) {
    ini_.writeInteger(section, "ColisionX1", 0);
    // The hit box covers the whole pattern from its top-left corner.
    ini_.writeInteger(section, "ColisionX2", found.patternWidth);
    ini_.writeInteger(section, "ColisionY1", 0);
    ini_.writeInteger(section, "ColisionY2", found.patternHeight);
  }

  void lasers(const std::string& section) {
    // Laser 3 gets only delay, speed and power keys. Lasers 1 and 2 also get a width and a height.
    const struct {
      const char* key;
      int value;
    } values[] = {{"Laser1Width", 180}, {"Laser1Height", 28}, {"Laser1Delay", 900},  {"Laser1Speed", 50},
                  {"Laser1Power", 10},  {"Laser2Width", 75},  {"Laser2Height", 10},  {"Laser2Delay", 600},
                  {"Laser2Speed", 35},  {"Laser2Power", 5},   {"Laser3Delay", 1200}, {"Laser3Speed", 30},
                  {"Laser3Power", 3}};
    for (const auto& v : values) ini_.writeInteger(section, v.key, v.value);
  }

  std::map<std::string, const GeneratedPicture*> pictures_;
  platform::IniFile ini_;
};

}  // namespace

TypeParameters builtInParameters(char enemyClass, int type) {
  // 'B' selects installations, 'M' selects bosses, and any other class selects flying enemies.
  // type is 1-based and not checked, so it must be 1..19, 1..12 or 1..32 for those classes.
  const Common& common = enemyClass == 'B'   ? kInstallations[type - 1].common
                         : enemyClass == 'M' ? kBosses[type - 1].common
                                             : kFlying[type - 1];
  return {common.parametro1, common.parametro2};
}

void writeEnemySettings(const std::vector<GeneratedPicture>& enemyPictures,
                        const std::filesystem::path& file) {
  SettingsWriter writer(enemyPictures);
  // The loop ranges match the table sizes. save runs only after every section is written, so a
  // missing picture leaves no file.
  for (int type = 1; type <= 32; ++type) writer.flying(type);
  for (int type = 1; type <= 19; ++type) writer.installation(type);
  for (int type = 1; type <= 12; ++type) writer.boss(type);
  writer.save(file);
}

}  // namespace vantrix::content
