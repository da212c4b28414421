#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/ini_file.h"
#include "sound/named_slots.h"

// A name the list files lack plays nothing and says nothing, so a misspelt name in the code would go
// unheard. Every name the source tree plays as a literal must be a section of the lists the game ships.
namespace vantrix::sound {
namespace {

namespace fs = std::filesystem;
using ::testing::IsSupersetOf;

// Upper-cased literal names given whole as the first argument of a call whose function name holds
// one of `words` (ReproducirSonido, PlayShotSound, ProximaMusica, ...). Names built at run time
// ("Explosion" + n, "Mapa" + n) are not literals and are left to the content tests.
std::set<std::string> NamesPlayedInSource(const std::string& words) {
  const std::regex call("\\b\\w*(?:" + words + ")\\w*\\(\\s*\"([^\"]+)\"\\s*[,)]");
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VANTRIX_SOURCE_DIR) / "src")) {
    const auto extension = entry.path().extension();
    if (extension != ".cpp" && extension != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string code = text.str();
    for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it)
      names.insert(UpperCaseName((*it)[1].str()));
  }
  return names;
}

std::set<std::string> ListedNames(const fs::path& list) {
  platform::IniFile ini;
  EXPECT_TRUE(ini.load(list)) << list;
  std::set<std::string> names;
  for (const std::string& section : ini.sections())
    if (!ini.readString(section, "Fichero", "").empty()) names.insert(UpperCaseName(section));
  return names;
}

fs::path ProgramFolder() { return std::getenv("VANTRIX_PROGRAM_DIR"); }

TEST(SoundNamesTest, EverySoundTheCodePlaysIsInTheSoundList) {
  const std::set<std::string> played = NamesPlayedInSource("Sonido|Sound");
  ASSERT_THAT(played, IsSupersetOf({"MENUMOVER", "CHAT"}));  // the scan finds calls at all
  EXPECT_THAT(ListedNames(ProgramFolder() / "Sonidos" / "Sonidos.ini"), IsSupersetOf(played));
}

TEST(SoundNamesTest, EveryTrackTheCodePlaysIsInTheMusicList) {
  const std::set<std::string> played = NamesPlayedInSource("Musica|Music");
  ASSERT_THAT(played, IsSupersetOf({"GAMEOVER"}));
  std::set<std::string> known = ListedNames(ProgramFolder() / "Musica" / "Musicas.ini");
  known.insert("CHAT");  // each skin loads it from its own [chat] music file
  EXPECT_THAT(known, IsSupersetOf(played));
}

}  // namespace
}  // namespace vantrix::sound
