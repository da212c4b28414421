#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sound/fake_mixer.h"
#include "sound/sound_engine.h"
#include "support/temp_dir.h"

namespace vantrix::sound::testing {

// An engine on the scripted mixer, with its reports kept and a scratch program folder.
class EngineTest : public ::testing::Test {
 protected:
  TBRMSonidoEngine& Create(bool sonidosOn = true, bool musicaOn = true, int maxSonidos = 100, int maxMusicas = 15) {
    engine_.reset();
    engine_ = std::make_unique<TBRMSonidoEngine>(
        sonidosOn, musicaOn, maxSonidos, maxMusicas,
        [this](int code, std::string_view text) {
          codes.push_back(code);
          reports.emplace_back(text);
        },
        std::make_unique<FakeMixer>(script));
    return *engine_;
  }
  TBRMSonidoEngine& engine() { return *engine_; }
  // No engine, a fresh script and no reports: the next case of a table starts clean.
  void Reset() {
    engine_.reset();
    script = MixerScript{};
    reports.clear();
    codes.clear();
  }

  // A file in the folder (its bytes do not matter to the scripted mixer).
  std::filesystem::path File(const std::string& relative) { return dir.write(relative, "RIFF"); }
  // Loads tracks "name=file" straight into the engine, each file made first.
  void LoadMusic(const std::vector<std::pair<std::string, std::string>>& tracks) {
    for (const auto& [name, file] : tracks) ASSERT_TRUE(engine().CargarMusica(name, File("Musica/" + file)));
  }
  void Play(const std::string& name, int loops = -1, int fadeInMs = 0) {
    engine().ReproducirMusica(name, loops, fadeInMs);
  }

  vantrix::testing::TempDir dir;
  MixerScript script;  // outlives the engine: its chunks report to it while they are freed
  std::vector<std::string> reports;
  std::vector<int> codes;

 private:
  std::unique_ptr<TBRMSonidoEngine> engine_;
};

}  // namespace vantrix::sound::testing
