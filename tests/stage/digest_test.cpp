/*
 * Checks the stage digest CRCMapa against an MD5 built step by step with OpenSSL, then checks
 * which file changes alter it.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "stage/stage_digest.h"
#include "stage_test_support.h"
#include "support/temp_dir.h"

namespace vantrix::stage {
namespace {

namespace fs = std::filesystem;

// MD5 through OpenSSL, independent of the game's own digest helpers.
std::string md5(const std::string& bytes) {
  unsigned char digesto[EVP_MAX_MD_SIZE];
  unsigned int largo = 0;
  // MD5 yields 16 bytes, which the loop below turns into 32 lowercase hex characters.
  EVP_Digest(bytes.data(), bytes.size(), digesto, &largo, EVP_md5(), nullptr);
  std::string hex;
  char par[3];
  for (unsigned int i = 0; i < largo; ++i) {
    std::snprintf(par, sizeof par, "%02x", digesto[i]);
    hex += par;
  }
  return hex;
}

class DigestoTest : public ::testing::Test {
 protected:
  DigestoTest() {
    // The mixed-case names are used to show that the digest finds its files regardless of case.
    testing::EscribirFicheros(dir_.path(), {{"mapa.pmg", "17\r\nVantrix\r\n"},
                                            {"EVENTOS.PME", "0,7,\r\n"},
                                            {"config.ini", "[Datos]\r\n"},
                                            {"Enemigos.ini", "[Enemy01A]\r\nNHits=3\r\n"},
                                            {"graficos/a.bmp", std::string(1234, 'a')},
                                            {"graficos/b.bmp", std::string(10, 'b')},
                                            {"Enemigos/e.png", std::string(77, 'e')}});
  }
  std::string digesto() const { return CRCMapa(dir_.path()); }

  vantrix::testing::TempDir dir_;
};

TEST_F(DigestoTest, MatchesTheValueBuiltStepByStep) {
  // Graficos.ini is missing: it counts as empty input. Names are matched ignoring case.
  const std::string texto = md5("17\r\nVantrix\r\n") + md5("0,7,\r\n") + md5("[Datos]\r\n") +
                            md5("[Enemy01A]\r\nNHits=3\r\n") + md5("") + md5("000077001244");
  // Six hex digests of 32 characters each make 192.
  ASSERT_EQ(texto.size(), 192u);
  EXPECT_EQ(digesto(), md5(texto));
}

TEST_F(DigestoTest, ChangesWithDigestedContentOnly) {
  struct Caso {
    const char* que;
    std::map<std::string, std::string> ficheros;
    bool cambia;
  };
  // The 5000-byte file inside Graficos/sub leaves the digest unchanged, so only files directly in
  // Graficos add to the size.
  const std::vector<Caso> casos = {
      {"one byte of Enemigos.ini", {{"Enemigos.ini", "[Enemy01A]\r\nNHits=4\r\n"}}, true},
      {"a new file in Graficos", {{"graficos/c.bmp", "c"}}, true},
      {"a new enemy picture", {{"Enemigos/f.png", "f"}}, true},
      {"Graficos.ini appears", {{"Graficos.ini", "[a.bmp]\r\n"}}, true},
      {"music", {{"Musicas/song.ogg", "ogg"}}, false},
      {"background", {{"Fondos/sky.png", "sky"}}, false},
      {"lasers and sounds", {{"Lasers/l.png", "l"}, {"Sonidos/s.wav", "s"}}, false},
      {"Info.ini", {{"Info.ini", "[Configuracion]\r\nCRC=x\r\n"}}, false},
      {"a sub-folder in Graficos", {{"graficos/sub/deep.bmp", std::string(5000, 'd')}}, false},
  };
  for (const Caso& caso : casos) {
    // Each case starts from a fresh copy, so one case's changes cannot affect another's result.
    const vantrix::testing::TempDir copia;
    fs::copy(dir_.path(), copia.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string antes = CRCMapa(copia.path());
    testing::EscribirFicheros(copia.path(), caso.ficheros);
    EXPECT_EQ(CRCMapa(copia.path()) != antes, caso.cambia) << caso.que;
  }
}

}  // namespace
}  // namespace vantrix::stage
