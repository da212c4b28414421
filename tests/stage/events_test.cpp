/*
 * Checks the stage event reader. It parses one comma-separated line into an event with defaults
 * and corrections, rejects enemy events whose values would be bad indices, turns old-format
 * settings events into events that cover a scroll zone, and reads a whole eventos.pme for a loaded
 * stage. The line tests call LeerLineaEvento directly, sometimes with a callback that supplies a
 * class and type's default parameters. The fixture loads a stage first because LeerEventosMapa
 * reads from the map's Path and updates the map's last ID, last group and width.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/image_list.h"
#include "stage/events_file.h"
#include "stage/stage.h"
#include "stage_test_support.h"
#include "support/temp_dir.h"

namespace vantrix::stage {
namespace {

TEST(LineaEvento, TheWritersLineWithAllDefaults) {
  // Eleven fields, the fewest accepted. The speed of 512 reads back as 2.0 after dividing by 256,
  // the scroll end defaults to the start (500) and the Y range to 0..480, and a line with no class
  // or subtype becomes an enemy of class N, subtype A.
  const TBRMEvento e = LeerLineaEvento("500,0,700,240,1,512,0,0,0,3,0,");
  EXPECT_EQ(e.TipoEvento, teEnemigo);
  EXPECT_EQ(e.TipoEnemigo, 1);
  EXPECT_EQ(e.SubTipoEnemigo, "A");
  EXPECT_EQ(e.ClaseEnemigo, "N");
  EXPECT_EQ(e.XEnemigo, 700);
  EXPECT_EQ(e.YEnemigo, 240);
  EXPECT_EQ(e.VelocidadEnemigo / 256.0, 2.0);
  EXPECT_EQ(e.ProbabilidadDisparo, 0);
  EXPECT_EQ(e.IDEnemigo, 3);
  EXPECT_EQ(e.PosXIniScroll, 500);
  EXPECT_EQ(e.PosXFinScroll, 500);
  EXPECT_EQ(e.PosYIniScroll, 0);
  EXPECT_EQ(e.PosYFinScroll, 480);
  EXPECT_EQ(e.CantidadACrear, 1);
  EXPECT_EQ(e.ZEnemigo, 7);
  EXPECT_EQ(e.PosCadScroll, 0);
  EXPECT_EQ(e.Parametro1, 0);
  EXPECT_FALSE(e.FinNivel);
  EXPECT_FALSE(e.Activado);
}

TEST(LineaEvento, EveryFieldAndItsCorrections) {
  // Field by field: start -5 is read as 0, and the end -10 is raised to it; the Y range and count
  // -16, -17 and -18 all come out as 0. Parametro1 and Parametro2 are given here, so the
  // callback's defaults are not used.
  const TBRMEvento e = LeerLineaEvento("-5,0,1,2,3,4,5,6,1,7,8,-10,9,10,11,C,B,12,13,14,15,-16,-17,-18,",
                                       [](char clase, int tipo) {
                                         return TBRMParametrosTipo{clase * 1000 + tipo, 0};
                                       });
  EXPECT_EQ(e.PosXIniScroll, 0);  // negative read as 0
  EXPECT_EQ(e.PosXFinScroll, 0);  // raised to the start
  EXPECT_EQ(e.DaCapsula, 6);
  EXPECT_TRUE(e.FinNivel);
  EXPECT_EQ(e.Grupo, 8);
  EXPECT_EQ(e.PosCadScroll, 9);
  EXPECT_EQ(e.XVEnemigo, 10);
  EXPECT_EQ(e.YVEnemigo, 11);
  EXPECT_EQ(e.SubTipoEnemigo, "C");
  EXPECT_EQ(e.ClaseEnemigo, "B");
  EXPECT_EQ(e.ZEnemigo, 12);
  EXPECT_EQ(e.Parametro0, 13);
  EXPECT_EQ(e.Parametro1, 14);
  EXPECT_EQ(e.Parametro2, 15);
  EXPECT_EQ(e.PosYIniScroll, 0);
  EXPECT_EQ(e.PosYFinScroll, 0);
  EXPECT_EQ(e.CantidadACrear, 0);

  const auto defectos = [](char clase, int tipo) { return TBRMParametrosTipo{clase * 1000 + tipo, 77}; };
  // This line stops after Parametro0, so Parametro1 and Parametro2 come from the callback: 'M' *
  // 1000 + 4 and 77.
  const TBRMEvento enemigo = LeerLineaEvento("0,0,0,0,4,0,0,0,0,1,0,0,0,0,0,A,M,7,0,", defectos);
  EXPECT_EQ(enemigo.Parametro1, 'M' * 1000 + 4);
  EXPECT_EQ(enemigo.Parametro2, 77);
  EXPECT_EQ(LeerLineaEvento("0,5,0,0,4,0,0,0,0,1,0,", defectos).Parametro1, 0) << "only enemy events";
}

TEST(LineaEvento, BadLinesFail) {
  for (const char* linea :
       {"x,0,0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,0,1.5,",
        "0,0,0,0,0,0,0,0,0,0,0,abc,", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,A,N,7,0,0,0,0,0,z,"}) {
    EXPECT_THROW(LeerLineaEvento(linea), std::runtime_error) << linea;
  }
}

TEST(EventoEnemigo, ValuesUsedAsIndicesAreChecked) {
  struct Caso {
    std::string clase, subtipo;
    int tipo, id;
    bool valido;
  };
  // IDs up to 62499 pass and 62500 or -1 fail; the class must be N, B or M, the subtype a letter
  // from A to H, and the type at least 1.
  for (const Caso& c : {Caso{"N", "A", 1, 0, true}, Caso{"B", "H", 19, 62499, true},
                        Caso{"M", "A", 1, 0, true}, Caso{"", "A", 1, 0, false}, Caso{"X", "A", 1, 0, false},
                        Caso{"N", "", 1, 0, false}, Caso{"N", "I", 1, 0, false}, Caso{"N", "A", 0, 0, false},
                        Caso{"N", "A", 1, 62500, false}, Caso{"N", "A", 1, -1, false}}) {
    TBRMEvento e;
    e.ClaseEnemigo = c.clase;
    e.SubTipoEnemigo = c.subtipo;
    e.TipoEnemigo = static_cast<std::int16_t>(c.tipo);
    e.IDEnemigo = c.id;
    EXPECT_EQ(MotivoEventoEnemigoNoValido(e).empty(), c.valido)
        << c.clase << c.subtipo << c.tipo << "/" << c.id;
  }
}

// Builds an old-style event whose parameter is carried in IDEnemigo and whose scroll end defaults
// to its start.
TBRMEvento otro(int x, int tipo, int parametro = 0, int fin = -1) {
  TBRMEvento e;
  e.PosXIniScroll = x;
  e.PosXFinScroll = fin < 0 ? x : fin;
  e.TipoEvento = static_cast<std::int16_t>(tipo);
  e.IDEnemigo = parametro;
  return e;
}

struct Esperado {
  int x, fin, tipo, parametro;
};

void comprobar(std::vector<TBRMEvento> antiguos, const std::vector<Esperado>& esperados) {
  // 9000 is the stage width; a zone with no closing event runs to it.
  ConvertirEventosAntiguos(antiguos, 9000);
  ASSERT_EQ(antiguos.size(), esperados.size());
  for (std::size_t i = 0; i < esperados.size(); ++i) {
    EXPECT_EQ(antiguos[i].PosXIniScroll, esperados[i].x) << i;
    EXPECT_EQ(antiguos[i].PosXFinScroll, esperados[i].fin) << i;
    EXPECT_EQ(antiguos[i].TipoEvento, esperados[i].tipo) << i;
    EXPECT_EQ(antiguos[i].Parametro(), esperados[i].parametro) << i;
  }
}

TEST(EventosAntiguos, EachOldKindBecomesOneEventWithItsZone) {
  comprobar({otro(1000, 17), otro(3000, 19)}, {{1000, 3000, teEstrellas, 0}});
  comprobar({otro(1000, 18), otro(2000, 20)}, {{1000, 2000, teNuves, 0}});
  // Background zones close on the type four above the one that opened them, 2 with 6 and 1 with 5;
  // 3 has no closer and runs to 9000, and a lone 7 makes no event.
  comprobar({otro(500, 2), otro(800, 1), otro(900, 6), otro(1200, 5)},
            {{500, 900, teFondo, 2}, {800, 1200, teFondo, 1}});
  comprobar({otro(500, 3)}, {{500, 9000, teFondo, 3}});
  comprobar({otro(500, 7)}, {});
  // Types 9 and 10 get an end 640 past their start (500 to 1140, 600 to 1240) and keep their
  // parameter.
  comprobar({otro(500, 9, 42), otro(600, 10, 3)},
            {{500, 1140, tePararConEnemigo, 42}, {600, 1240, tePararSegundos, 3}});
  // A later factor event with parameter 1 only closes the zone; with any other value it closes the
  // zone and opens a new one at its own X.
  comprobar({otro(100, 11, 2), otro(400, 11, 1)}, {{100, 400, teFactorX, 2}});
  comprobar({otro(100, 11, 2), otro(400, 11, 3)}, {{100, 400, teFactorX, 2}, {400, 9000, teFactorX, 3}});
  // Music types 12, 14 and 16 become tracks 1, 3 and 5, each running to the next music event or to
  // 9000.
  comprobar({otro(0, 12), otro(2000, 14), otro(5000, 16)},
            {{0, 2000, teMusica, 1}, {2000, 5000, teMusica, 3}, {5000, 9000, teMusica, 5}});
  // A lone closing event whose end is 3000 yields a stars zone from 0 to 3000.
  comprobar({otro(3000, 19, 0, 3000)}, {{0, 3000, teEstrellas, 0}});
  // A type that matches no old kind passes through unchanged.
  comprobar({otro(100, 9 + 21)}, {{100, 100, 30, 0}});
}

// A stage that loads, with the built-in enemy settings (Parametro1Value = type x 10) and the pictures
// Enemy05A (8 px) and Base_02A (8 px). Each test writes its own eventos.pme over the loaded stage.
class LecturaEventos : public ::testing::Test {
 protected:
  LecturaEventos() {
    testing::EscribirCarpetaPrograma(dir_ / "Programa", {{"Enemy05A", 8}, {"Base_02A", 8}, {"Laser1", 16}});
    ParametrosMapa parametros;
    parametros.PathMapa = testing::EscribirMapa(dir_ / "Mapas" / "T1");
    parametros.PathPrivado = dir_ / "Programa";
    mapa = std::make_unique<TBRMMapa>(parametros);
  }
  bool leer(const std::string& texto) {
    // Written in binary so the \r\n line ends reach the reader as they are.
    std::ofstream(mapa->Path / "eventos.pme", std::ios::binary) << texto;
    return LeerEventosMapa(*mapa, eventos);
  }

  vantrix::testing::TempDir dir_;
  std::unique_ptr<TBRMMapa> mapa;
  EventosMapa eventos;
};

TEST_F(LecturaEventos, EnemyEventsArePreparedAndTheOthersSorted) {
  ASSERT_EQ(mapa->ErrorDeCarga, ecCargado);
  ASSERT_TRUE(
      leer("900,9,0,0,0,0,0,0,0,0,0,\r\n"
           "\r\n"
           "500,0,5000,300,5,512,0,0,0,3,4,\r\n"
           "100,2,0,0,0,0,0,0,0,1,0,200,0,0,0,A,N,7,5,\r\n"
           "100,1,0,0,0,0,0,0,0,1,0,200,0,0,0,A,N,7,2,\r\n"
           "200,0,700,20,2,0,0,0,0,9,1,200,0,0,0,A,B,7,0,\r\n"
           "200,0,700,20,2,0,0,0,0,70000,1,200,0,0,0,A,B,7,0,\r\n"
           "200,0,700,20,5,0,0,0,0,5,1,200,0,0,0,Z,N,7,0,\r\n"
           "200,0,700,20,31,0,0,0,0,5,1,200,0,0,0,A,N,7,0,\r\n"));
  ASSERT_EQ(eventos.ListaEventosEnemigos.size(), 2u);
  const TBRMEvento& base = eventos.ListaEventosEnemigos[0];
  EXPECT_EQ(base.NombreBMP, "Base_02A");
  // Filled from the built-in defaults: base 2 gives 20 and enemy 5 gives 50.
  EXPECT_EQ(base.Parametro1, 20);
  const TBRMEvento& enemigo = eventos.ListaEventosEnemigos[1];
  EXPECT_EQ(enemigo.NombreBMP, "Enemy05A");
  EXPECT_EQ(enemigo.Parametro1, 50);
  EXPECT_EQ(mapa->UltimoID, 9);
  EXPECT_EQ(mapa->UltimoGrupo, 4);
  // 5008 is the enemy's X of 5000 plus the 8 px Enemy05A picture.
  EXPECT_EQ(mapa->AnchoMapa, 5008);

  ASSERT_EQ(eventos.ListaOtrosEventos.size(), 3u);
  EXPECT_EQ(eventos.ListaOtrosEventos[0].TipoEvento, teMusica);  // equal X: Parametro0 ascending
  EXPECT_EQ(eventos.ListaOtrosEventos[1].TipoEvento, teFondo);
  EXPECT_EQ(eventos.ListaOtrosEventos[2].TipoEvento, teFinNivel);
}

TEST_F(LecturaEventos, ABadLineFailsTheReadWithItsLoadError) {
  // The first line is good but the second fails, and nothing from the first line is kept.
  EXPECT_FALSE(leer("0,7,0,0,0,0,0,0,0,0,0,\r\nabc,0,0,0,0,0,0,0,0,0,0,\r\n"));
  EXPECT_EQ(mapa->ErrorDeCarga, ecEventos);
  EXPECT_TRUE(eventos.ListaOtrosEventos.empty());
}

TEST_F(LecturaEventos, OldStagesAreConvertedWithTheirSettingsEvents) {
  // Editor version 12 makes the reader convert old events and add settings events from the map's
  // own clouds, stars and music fields.
  mapa->Version_Editor = 12;
  mapa->Estrellas = false;
  mapa->Nuves = true;
  mapa->Musica.resize(2);
  mapa->Musica[1].Nombre = "uno.ogg";
  mapa->AnchoMapa = 6000;
  ASSERT_TRUE(
      leer("1000,17,0,0,0,0,0,0,0,0,0,\r\n3000,19,0,0,0,0,0,0,0,0,0,\r\n"
           "500,0,5000,300,5,512,0,0,0,3,4,\r\n600,0,5000,300,5,512,0,0,0,3,4,900,\r\n"));
  std::vector<int> tipos;
  for (const TBRMEvento& e : eventos.ListaOtrosEventos) tipos.push_back(e.TipoEvento);
  EXPECT_EQ(tipos, (std::vector<int>{teNuves, teMusica, teEstrellas}));
  EXPECT_EQ(eventos.ListaOtrosEventos[2].PosXFinScroll, 3000);
  // The clouds zone, made from the map's flag rather than from a line, runs to the map width of
  // 6000.
  EXPECT_EQ(eventos.ListaOtrosEventos[0].PosXFinScroll, 6000);
  EXPECT_EQ(eventos.ListaEventosEnemigos[0].CantidadACrear, 1);
  EXPECT_EQ(eventos.ListaEventosEnemigos[0].PosXFinScroll, 1000);
  EXPECT_EQ(eventos.ListaEventosEnemigos[1].CantidadACrear, 1000);
}

}  // namespace
}  // namespace vantrix::stage
