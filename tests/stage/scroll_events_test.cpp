/*
 * Tests ActualizarScroll, which runs one tick of a stage's scroll-zone events for a camera
 * position and an elapsed time in milliseconds, and CalcularIncrementoScroll. The fixture builds a
 * 10000-wide map with two music entries and one sky layer, plus a star field with star and cloud
 * pictures. It joins them in an EscenaEventos with a fake sound and a PartidaFalsa. Each test adds
 * events over camera X 100..500 and calls tick, which also hands the result to DevolverFactores as
 * the loop does. Outcomes are read from the recorded sound calls, the layer and star state, the
 * game's factors and the returned OtherEvents.
 */
#include "stage/scroll_events.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "scenery_fixture.h"
#include "shell/frame.h"
#include "stage/background_layer.h"
#include "stage/events_file.h"
#include "stage/scroll_step.h"
#include "stage/star_field.h"
#include "support/fake_sound.h"

namespace vantrix::stage {
namespace {

class ActualizacionScroll : public ::testing::Test, protected testing::EscenaPrueba {
 protected:
  ActualizacionScroll() {
    mapa->AnchoMapa = 10000;
    mapa->Musica.resize(3);
    // Music 1 has a name, volume 70 and loop -1; music 2 has no name, so an event pointing at it
    // is discarded.
    mapa->Musica[1] = {"uno.ogg", 70, -1};
    mapa->Musica[2] = {"", 80, 0};
    mapa->DXImageListFondo->add("cielo", testing::Liso(32, 32, 0xFF000080));
    mapa->InfoFondo.resize(3);
    mapa->InfoFondo[1].Grafico = "cielo";
    // The sky fades towards alpha 200 while it is inside its zone.
    mapa->InfoFondo[1].Alpha = 200;
    imagenes.add("Estrellas", testing::Liso(8, 8, 0xFFFFFFFF));
    imagenes.add("Nuves", testing::Liso(8, 8, 0xFF808080));
    capas = std::make_unique<CapasFondo>(engine, *mapa);
    estrellas = std::make_unique<CampoEstrellas>(engine, imagenes, true, [](int) { return 0; });
    escena = std::make_unique<EscenaEventos>(
        EscenaEventos{*mapa, eventos, capas.get(), estrellas.get(), sonido, partida, partida});
  }
  // One event covering camera X 100..500.
  TBRMEvento& evento(int tipo, int parametro) {
    // The parameter is stored in IDEnemigo, and Parametro() reads it back later.
    TBRMEvento& e = eventos.ListaOtrosEventos.emplace_back();
    e.TipoEvento = static_cast<std::int16_t>(tipo);
    e.IDEnemigo = parametro;
    e.PosXIniScroll = 100;
    e.PosXFinScroll = 500;
    return e;
  }
  // One tick as the loop runs it: the events, then the factors back on the axes no event holds.
  shell::OtherEvents tick(double ms, double camaraX = 200) {
    const shell::OtherEvents r = ActualizarScroll(*escena, camaraX, 0, ms);
    shell::DevolverFactores(r, ms, partida.factorX, partida.factorY);
    return r;
  }

  EventosMapa eventos;
  platform::ImageList imagenes;
  std::unique_ptr<CapasFondo> capas;
  std::unique_ptr<CampoEstrellas> estrellas;
  vantrix::testing::FakeSound sonido;
  testing::PartidaFalsa partida;
  std::unique_ptr<EscenaEventos> escena;
};

TEST_F(ActualizacionScroll, MusicIsQueuedOnceAndStoppedWhenNoEventWantsIt) {
  // The default camera at 200 lies inside the zone.
  evento(teMusica, 1);
  tick(15);
  // In one tick the event sets the volume, queues Mapa1 with loop -1, and stops the current music
  // over 500.
  EXPECT_EQ(sonido.llamadas, (std::vector<std::string>{"CambiarVolumenMusica(70)",
                                                       "ProximaMusica(Mapa1,-1,500)", "DetenerMusica(500)"}));
  sonido.llamadas.clear();
  // Once the fake reports MAPA1 as playing, no further calls are made, so the playing name is
  // compared without regard to case.
  sonido.sonando = "MAPA1";
  tick(15);
  EXPECT_TRUE(sonido.llamadas.empty());
  // At camera 600 the camera is outside the zone, and with no event wanting music it stops at
  // once.
  tick(15, 600);
  EXPECT_EQ(sonido.llamadas, (std::vector<std::string>{"DetenerMusica(0)"}));
  sonido.llamadas.clear();
  partida.musicaPermitida = false;
  // While music is not allowed, nothing is called even though no event wants music.
  tick(15, 600);
  EXPECT_TRUE(sonido.llamadas.empty()) << "outside the game the music is left alone";
}

TEST_F(ActualizacionScroll, EventsWhoseTargetIsMissingAreDeleted) {
  // The parameters cover an unnamed music, one past the list, a negative one, a layer without a
  // picture and one past the layers; only layer 1 survives.
  evento(teMusica, 2);  // music without a name
  evento(teMusica, 7);  // no such music
  evento(teMusica, -1);
  evento(teFondo, 2);  // layer without a picture
  evento(teFondo, 99);
  evento(teFondo, 1);
  tick(16);
  ASSERT_EQ(eventos.ListaOtrosEventos.size(), 1u);
  EXPECT_EQ(eventos.ListaOtrosEventos[0].Parametro(), 1);

  // With no layers at all and a star field without pictures, star and cloud events have no target
  // either.
  CampoEstrellas sinImagenes(engine, platform::ImageList(), true, [](int) { return 0; });
  EscenaEventos vacia{*mapa, eventos, nullptr, &sinImagenes, sonido, partida, partida};
  evento(teEstrellas, 0);
  evento(teNuves, 0);
  ActualizarScroll(vacia, 200, 0, 16);
  EXPECT_TRUE(eventos.ListaOtrosEventos.empty()) << "no layers, stars or clouds at all";
}

TEST_F(ActualizacionScroll, LayersFadeInWhileCoveredAndOutAfterwards) {
  evento(teFondo, 1);
  TBRMFondo& cielo = *capas->Capa(1);
  // The fade runs at 1/16 alpha per ms: 1600 ms reaches 100, and a further 3200 would reach 300
  // but stops at the layer's 200.
  tick(1600);
  EXPECT_TRUE(cielo.visible);
  EXPECT_TRUE(cielo.DentroZona);
  EXPECT_DOUBLE_EQ(cielo.Transparencia, 100);
  tick(3200);
  EXPECT_DOUBLE_EQ(cielo.Transparencia, 200);
  // Outside the zone the same rate fades out, 200 to 100 and then to 0, at which point the layer
  // is hidden.
  tick(1600, 700);
  EXPECT_FALSE(cielo.DentroZona);
  EXPECT_DOUBLE_EQ(cielo.Transparencia, 100);
  tick(1600, 700);
  EXPECT_FALSE(cielo.visible);
}

TEST_F(ActualizacionScroll, StarsAndCloudsFadeWithTheirEvents) {
  evento(teEstrellas, 0);
  tick(16);
  // The star event shows the stars only; the clouds need their own event.
  EXPECT_TRUE(estrellas->Estrellas(3)->visible);
  EXPECT_FALSE(estrellas->Nuves()->visible);
  evento(teNuves, 0);
  tick(16);
  EXPECT_TRUE(estrellas->Nuves()->visible);
  tick(4080, 700);  // 255 x 16 ms: both fade out completely
  EXPECT_FALSE(estrellas->Estrellas(1)->visible);
  EXPECT_FALSE(estrellas->Nuves()->visible);
}

TEST_F(ActualizacionScroll, StopWhileAnEnemyLives) {
  // While enemy 42 lives, scrolling stops, factor X is held at 0 and the speed event does not
  // apply.
  evento(tePararConEnemigo, 42);
  evento(teFactorX, 3);  // ignored while stopped
  partida.vivos = {42};
  shell::OtherEvents r = tick(16);
  EXPECT_TRUE(r.scrollParado);
  EXPECT_EQ(partida.factorX, 0);
  partida.vivos.clear();
  r = tick(1024);
  EXPECT_FALSE(r.scrollParado);
  // Factors move 1 per 1024 ms, as the next tests show, so 1024 ms brings factor X from 0 to 1.
  EXPECT_DOUBLE_EQ(partida.factorX, 1) << "the speed event moves it on by 1";

  eventos.ListaOtrosEventos.clear();
  evento(tePararConEnemigo, 70000);  // no such identifier: never alive
  partida.vivos = {70000};
  EXPECT_FALSE(tick(16).scrollParado);
}

TEST_F(ActualizacionScroll, StopForSomeSecondsOnce) {
  evento(tePararSegundos, 3);
  int parados = 0;
  // The count covers every stopped tick across 500 ticks of 20 ms.
  for (int t = 0; t < 500; ++t) parados += tick(20).scrollParado;
  EXPECT_EQ(parados, 149) << "3000 ms in 20 ms ticks: the 150th reaches the limit and lets go";
  // Activado stays set, so the stop is not repeated during the remaining 350 ticks, and LagEvento
  // is back to 0.
  EXPECT_TRUE(eventos.ListaOtrosEventos[0].Activado);
  EXPECT_EQ(mapa->LagEvento, 0u);
}

TEST_F(ActualizacionScroll, AStopAtTheStartCountsOnlyOncePlayHasBegun) {
  evento(tePararSegundos, 3);
  partida.antesDeEmpezar = true;  // the lobby, with the stage loaded
  // Before play begins the stop holds on every tick, and its 3 seconds are counted only
  // afterwards.
  for (int t = 0; t < 500; ++t) EXPECT_TRUE(tick(20).scrollParado);
  partida.antesDeEmpezar = false;
  int parados = 0;
  for (int t = 0; t < 500; ++t) parados += tick(20).scrollParado;
  EXPECT_EQ(parados, 149);
}

TEST_F(ActualizacionScroll, ScrollFactorsMoveTowardsTheirEventsAndBack) {
  evento(teFactorX, 2);
  evento(teFactorY, -1);
  // At 1 per 1024 ms, 512 ms moves X from 1 to 1.5 and Y from 0 to -0.5.
  shell::OtherEvents r = tick(512);
  EXPECT_TRUE(r.eventoFactorX);
  EXPECT_DOUBLE_EQ(partida.factorX, 1.5);
  EXPECT_DOUBLE_EQ(partida.factorY, -0.5);
  tick(2048);
  EXPECT_DOUBLE_EQ(partida.factorX, 2) << "never past the target";
  EXPECT_DOUBLE_EQ(partida.factorY, -1);
  // Outside the zone DevolverFactores brings both back at the same rate, to 1 and 0.
  tick(512, 700);
  EXPECT_DOUBLE_EQ(partida.factorX, 1.5);
  EXPECT_DOUBLE_EQ(partida.factorY, -0.5);
  tick(5000, 700);
  EXPECT_DOUBLE_EQ(partida.factorX, 1);
  EXPECT_DOUBLE_EQ(partida.factorY, 0);

  partida.antesDeEmpezar = true;
  tick(512);
  EXPECT_DOUBLE_EQ(partida.factorX, 1) << "speed events wait for the stage to start";
}

TEST_F(ActualizacionScroll, EndOfStageOnlyWhilePlaying) {
  evento(teFinNivel, 0);
  partida.jugando = false;
  partida.musicaPermitida = false;
  // While not playing, neither the end of the stage nor its music happens.
  tick(16);
  EXPECT_EQ(partida.fasesTerminadas, 0);
  EXPECT_TRUE(sonido.llamadas.empty());
  partida.jugando = true;
  tick(16);
  EXPECT_EQ(partida.fasesTerminadas, 1);
  // The end plays FinNivel once, with loop 0, and stops the current music over 500.
  EXPECT_EQ(sonido.llamadas,
            (std::vector<std::string>{"ProximaMusica(FinNivel,0,500)", "DetenerMusica(500)"}));
}

TEST_F(ActualizacionScroll, ZonesHoldTheCameraWithinTheMap) {
  TBRMEvento& e = evento(teFactorX, 2);
  // Both bounds of the zone are inclusive: 100 and 500 hold it, 99 and 501 do not.
  EXPECT_FALSE(tick(16, 99).eventoFactorX);
  EXPECT_TRUE(tick(16, 100).eventoFactorX);
  EXPECT_TRUE(tick(16, 500).eventoFactorX);
  EXPECT_FALSE(tick(16, 501).eventoFactorX);
  e.PosXIniScroll = 1;
  EXPECT_TRUE(tick(16, 0).eventoFactorX) << "a zone from 0 or 1 holds the first tick";
  e.PosXIniScroll = 9000;
  e.PosXFinScroll = 10000;
  EXPECT_TRUE(tick(16, 25000).eventoFactorX) << "past the map's end the camera counts as at the end";
  e.PosYIniScroll = 100;
  // With camera Y at 0, a Y start of 100 takes the camera out of the zone, so the Y bounds count
  // too.
  EXPECT_FALSE(tick(16, 9500).eventoFactorX);
}

TEST(PasoScroll, SpeedFromFactorsAndThePlayersSetting) {
  struct Caso {
    double factorX, factorY;
    int velocidad;
    double mundoX, mundoY;
    double dx, dy;
  };
  // At factor 1 and speed 6 the step is 1.40625; doubling the speed doubles it, and factor Y 0.5
  // halves it. With negative factors the world at 0 does not move, while at -5 it steps back by
  // 1.40625.
  for (const Caso& c : {Caso{1, 0, 6, -10, 0, 1.40625, 0}, Caso{1, 0.5, 12, -10, -10, 2.8125, 1.40625},
                        Caso{2, 0, 16, -10, 0, 2.8125, 0}, Caso{-1, -1, 6, 0, 0, 0, 0},
                        Caso{-1, -1, 6, -5, -5, -1.40625, -1.40625}}) {
    const IncrementoScroll paso =
        CalcularIncrementoScroll(c.factorX, c.factorY, c.velocidad, 30, c.mundoX, c.mundoY);
    EXPECT_DOUBLE_EQ(paso.dx, c.dx) << c.factorX << " " << c.velocidad;
    EXPECT_DOUBLE_EQ(paso.dy, c.dy) << c.factorX << " " << c.velocidad;
  }
}

}  // namespace
}  // namespace vantrix::stage
