/*
 * Tests the text replay format. A header gives the seed, fixed step, stage, ship and settings, and
 * an input section follows with tick lines that hold ship states or key and typed-text events.
 * LeerReplay returns either a Replay or an error that names the line. Text from EscribirReplay
 * must read back and write again to the same text. The tests also cover the recorder that notes
 * only changes, the agreement the command line must keep with a replay, and the periodic check of
 * position and score.
 */
#include "shell/replay.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/command_line.h"

namespace vantrix::shell {
namespace {

constexpr const char* kCabecera =
    "vantrix-replay 1\n"
    "seed 42\n"
    "fixed-step 20\n"
    "stage CAVERNAS\n"
    "ship Default\n"
    "settings NumVidas=2 Invulnerable=0 MaxOptions=3 MaxOptionsTotal=5 AceleracionProgresiva=0 "
    "InvertirDireccion=1\n";

TEST(ReplayTest, AHandWrittenReplayReadsAndHoldsEachStateUntilTheNextLine) {
  // Comment lines, blank lines and CRLF endings are all accepted.
  const LecturaReplay lectura = LeerReplay(std::string(kCabecera) +
                                           "# fly right, then fire while climbing\n"
                                           "input\n"
                                           "\n"
                                           "5 right\r\n"
                                           "9 up+fire+right\n"
                                           "12 none\n");
  ASSERT_TRUE(lectura.replay) << lectura.error;
  const Replay& r = *lectura.replay;
  EXPECT_EQ(r.seed, 42u);
  EXPECT_EQ(r.fixedStepMs, 20);
  EXPECT_EQ(r.stage, "CAVERNAS");
  EXPECT_EQ(r.ajustes.NumVidas, 2);
  EXPECT_EQ(r.ajustes.MaxOptions, 3);
  EXPECT_EQ(r.ajustes.MaxOptionsTotal, 5);
  EXPECT_FALSE(r.ajustes.AceleracionProgresiva);
  EXPECT_TRUE(r.ajustes.InvertirDireccion);
  const struct {
    long long tick;
    std::uint64_t estados;
  } ticks[] = {{0, 0}, {4, 0}, {5, 8}, {8, 8}, {9, 1 | 8 | 16}, {11, 25}, {12, 0}, {500, 0}};
  for (const auto& t : ticks) EXPECT_EQ(r.EstadosEn(t.tick), t.estados) << t.tick;
}

TEST(ReplayTest, KeyAndTypeLinesGiveTheirTicksKeysAndText) {
  const LecturaReplay lectura = LeerReplay(std::string(kCabecera) +
                                           "input\n"
                                           "0 none\n"
                                           "5 key f1\n"
                                           "5 type abc\n"
                                           "5 key enter\n"
                                           "9 key 34\n"
                                           "9 right\n");
  ASSERT_TRUE(lectura.replay) << lectura.error;
  const Replay& r = *lectura.replay;
  EXPECT_EQ(r.EstadosEn(9), 8u);
  const std::vector<TeclaReplay> quinto = r.TeclasEn(5);
  ASSERT_EQ(quinto.size(), 3u);
  // f1 reads as 112 and enter as 13. A bare number after "key", such as 34, is taken as the key
  // code itself.
  EXPECT_EQ(quinto[0].tecla, 112);
  EXPECT_EQ(quinto[0].texto, "");
  EXPECT_EQ(quinto[1].tecla, 0);
  EXPECT_EQ(quinto[1].texto, "abc");
  EXPECT_EQ(quinto[2].tecla, 13);
  EXPECT_EQ(quinto[2].texto, "\r");  // Enter types its character as well
  EXPECT_EQ(r.TeclasEn(9).at(0).tecla, 34);
  EXPECT_TRUE(r.TeclasEn(6).empty());
  // Round trip: the text written from the replay that was read back must match the text written
  // from the original.
  const LecturaReplay otraVez = LeerReplay(EscribirReplay(r));
  ASSERT_TRUE(otraVez.replay) << otraVez.error;
  EXPECT_EQ(EscribirReplay(*otraVez.replay), EscribirReplay(r));
}

// What a recording notes of the shell keys reads back as it was typed: Alt, blanks at the ends of typed
// text, quotes, and lines in tick order whatever list they came from.
TEST(ReplayTest, RecordedKeysAndTextReadBackAsTyped) {
  // Only the step is set. The recorder starts its header from this value.
  Replay cabecera;
  cabecera.fixedStepMs = 16;
  GrabadorEntrada grabador(cabecera);
  grabador.Anotar(0, 0);
  // The third argument marks Alt, which is written as alt+enter.
  grabador.AnotarTecla(2, 13, true);
  // Two texts on the same tick with no key between them are joined into one quoted type line, with
  // their blanks kept.
  grabador.AnotarTexto(3, " hola");
  grabador.AnotarTexto(3, " a todos ");
  grabador.AnotarTecla(3, 13, false);
  // Quotes inside typed text are doubled when written.
  grabador.AnotarTexto(3, "\"dijo\"");
  // Empty text notes nothing.
  grabador.AnotarTexto(4, "");
  grabador.Anotar(5, 8);
  grabador.AnotarTecla(6, '1', false);  // its name would read as the key numbered 1: it goes by its number
  const std::string escrito = EscribirReplay(grabador.Grabado());
  // The lines come out in tick order, even though states, keys and texts were noted through
  // different calls.
  EXPECT_NE(
      escrito.find("0 none\n2 key alt+enter\n3 type \" hola a todos \"\n3 key enter\n3 type \"\"dijo\"\"\n"
                   "5 right\n6 key 49\n"),
      std::string::npos)
      << escrito;
  const LecturaReplay lectura = LeerReplay(escrito);
  ASSERT_TRUE(lectura.replay) << lectura.error;
  const std::vector<TeclaReplay> tercero = lectura.replay->TeclasEn(3);
  ASSERT_EQ(tercero.size(), 3u);
  // On reading, enter stays its own event, with "\r" as its text.
  EXPECT_EQ(tercero[0].texto + tercero[1].texto + tercero[2].texto, " hola a todos \r\"dijo\"");
  ASSERT_EQ(lectura.replay->TeclasEn(2).size(), 1u);
  EXPECT_TRUE(lectura.replay->TeclasEn(2)[0].alt);
  EXPECT_FALSE(tercero[1].alt);
  EXPECT_TRUE(lectura.replay->TeclasEn(4).empty()) << "nothing typed, nothing noted";
  EXPECT_EQ(EscribirReplay(*lectura.replay), escrito);
}

TEST(ReplayTest, WhatIsWrittenReadsBackTheSame) {
  Replay r;
  r.seed = 7;
  r.fixedStepMs = 16;
  r.stage = "FUNDICION";
  r.ajustes.Invulnerable = true;
  r.ajustes.Nave = "azul";
  // States change at tick 3 (left 4 + take 32) and tick 10 (down 2 + speed 64). Each is written as
  // names joined by +.
  r.cambios = {{0, 0}, {3, 4 | 32}, {10, 2 | 64}, {11, 0}};
  const LecturaReplay lectura = LeerReplay(EscribirReplay(r));
  ASSERT_TRUE(lectura.replay) << lectura.error;
  EXPECT_EQ(EscribirReplay(*lectura.replay), EscribirReplay(r));
  EXPECT_NE(EscribirReplay(r).find("3 left+take\n10 down+speed\n11 none\n"), std::string::npos)
      << EscribirReplay(r);
}

TEST(ReplayTest, TheRecorderWritesALineOnlyWhenTheStatesChange) {
  GrabadorEntrada grabador(Replay{});
  // Tick 4 only adds bit 128, which is outside the seven states, so it equals tick 3 and notes
  // nothing. The changes at ticks 0, 2 and 5 remain.
  for (const auto& [tick, estados] : {std::pair{0LL, 0ULL}, {1, 0}, {2, 8}, {3, 8}, {4, 8 | 128}, {5, 0}}) {
    grabador.Anotar(tick, estados);
  }
  ASSERT_EQ(grabador.Grabado().cambios.size(), 3u) << "bits beyond the seven states are not the ship's";
  EXPECT_EQ(grabador.Grabado().cambios[1].tick, 2);
  EXPECT_EQ(grabador.Grabado().cambios[2].tick, 5);
}

TEST(ReplayTest, FaultyReplaysSayWhichLineAndWhy) {
  const struct {
    std::string texto;
    const char* error;
  } casos[] = {
      {"", "no \"input\" line"},
      {"not a replay\n", "line 1: not a replay"},
      {"vantrix-replay 2\n", "line 1: format version 2 is not 1"},
      {"vantrix-replay 1\nseed x\n", "line 2: seed needs a whole number"},
      {"vantrix-replay 1\nfixed-step 0\n", "line 2: fixed-step must be 1 to 100"},
      {"vantrix-replay 1\ncolour red\n", "line 2: unknown header line \"colour\""},
      {"vantrix-replay 1\nsettings NumVidas\n", "line 2: setting \"NumVidas\" is not NAME=NUMBER"},
      {"vantrix-replay 1\nsettings Turbo=1\n", "line 2: unknown setting \"Turbo\""},
      {"vantrix-replay 1\ninput\n", "line 2: no fixed-step in the header"},
      {std::string(kCabecera) + "input\n3 jump\n", "line 8: \"jump\" is not none or states joined by +"},
      {std::string(kCabecera) + "input\n3 up+\n", "line 8: \"up+\" is not none"},
      {std::string(kCabecera) + "input\n3 up\n3 down\n", "line 9: ticks must grow line by line"},
      {std::string(kCabecera) + "input\n-1 up\n", "line 8: \"-1\" is not a tick number"},
      {std::string(kCabecera) + "input\n3 key nokey\n", "line 8: \"nokey\" is not a key name or number"},
      {std::string(kCabecera) + "input\n3 key f1\n2 key f1\n", "line 9: key ticks must not go back"},
      {std::string(kCabecera), "no \"input\" line"},
  };
  // Only the start of each message is compared, so a message may go on past what is listed.
  for (const auto& caso : casos) {
    const LecturaReplay lectura = LeerReplay(caso.texto);
    EXPECT_FALSE(lectura.replay) << caso.texto;
    EXPECT_TRUE(lectura.error.starts_with(caso.error)) << lectura.error;
  }
}

TEST(ReplayTest, TheCommandLineMustAgreeWithTheReplayItFollows) {
  Replay r;
  r.seed = 42;
  r.fixedStepMs = 20;
  r.stage = "CAVERNAS";
  OpcionesPrograma libre;
  // Default options take the replay's seed, step and stage, and no message is returned.
  EXPECT_EQ(SeguirReplay(libre, r), "");
  EXPECT_EQ(libre.seed, 42u);
  EXPECT_EQ(libre.fixedStepMs, 20);
  EXPECT_EQ(libre.stage, "CAVERNAS");

  OpcionesPrograma paso;
  paso.fixedStepMs = 16;
  // A setting that was given and differs is refused, with a message naming both values.
  EXPECT_EQ(SeguirReplay(paso, r), "it was recorded with --fixed-step 20, not 16");
  OpcionesPrograma semilla;
  semilla.seed = 1;
  EXPECT_EQ(SeguirReplay(semilla, r), "it was recorded with --seed 42, not 1");
  OpcionesPrograma fase;
  fase.stage = "FUNDICION";
  EXPECT_EQ(SeguirReplay(fase, r), "it was recorded on stage CAVERNAS, not FUNDICION");
}

TEST(ReplayTest, TheCheckFollowsPositionAndScoreEveryHundredTicks) {
  ComprobacionReplay a;
  ComprobacionReplay b;
  ComprobacionReplay c;
  for (long long tick = 0; tick < 300; ++tick) {
    a.Anotar(tick, tick * 0.5, 200, tick * 10);
    // The change at tick 150 falls between samples taken every hundred ticks, so it goes unseen.
    // The change at tick 200 is sampled and alters the text.
    b.Anotar(tick, tick * 0.5, tick == 150 ? 999 : 200, tick * 10);  // between two samples
    c.Anotar(tick, tick * 0.5, tick == 200 ? 201 : 200, tick * 10);
  }
  EXPECT_EQ(a.Texto().size(), 16u);
  EXPECT_EQ(a.Texto(), b.Texto());
  EXPECT_NE(a.Texto(), c.Texto());
}

}  // namespace
}  // namespace vantrix::shell
