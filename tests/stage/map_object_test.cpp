#include "stage/map_object.h"

#include <gtest/gtest.h>

#include "scenery_fixture.h"
#include "stage/map_file.h"
#include "stage/map_layer.h"

namespace vantrix::stage {
namespace {

class ObjetosMapa : public ::testing::Test, protected testing::EscenaPrueba {
 protected:
  ObjetosMapa() { mapa->DXImageListMapa->add("t", testing::Liso(32, 32, 0xFFFFFFFF)); }
  TBRMObjetoMapa& objeto(int x, int tipo = toColision, int plano = 0, OpcionesDibujo opciones = {}) {
    LineaObjetoMapa linea;
    linea.X = x;
    linea.Y = 100;
    linea.Tipo = tipo;
    linea.Plano = plano;
    linea.Grafico = "t";
    return engine.create<TBRMObjetoMapa>(*mapa, linea, mapa->DXImageListMapa->share("t"), opciones);
  }
};

TEST_F(ObjetosMapa, PlanesLagBehindTheCamera) {
  engine.setPosition(-1000, 0);
  struct Caso {
    int plano;
    double x;
  };
  for (const Caso& caso : {Caso{0, 1500}, Caso{2, 2000}, Caso{4, 2500}}) {
    TBRMObjetoMapa& o = objeto(1500, toFondo, caso.plano);
    EXPECT_DOUBLE_EQ(o.x, caso.x) << "plane " << caso.plano;
    EXPECT_DOUBLE_EQ(engine.x() + o.x, caso.x - 1000) << "screen x, plane " << caso.plano;
    o.x += 10;
    o.CalcularXYOrig();
    EXPECT_DOUBLE_EQ(o.XOrig, 1510);
  }
  mapa->MultPlanoY[1] = 0.5;
  engine.setPosition(0, -200);
  TBRMObjetoMapa& vertical = objeto(0, toFondo, 1);
  EXPECT_DOUBLE_EQ(vertical.y, 200);
  engine.setPosition(0, -400);
  engine.move(15);
  EXPECT_DOUBLE_EQ(vertical.y, 300);
}

TEST_F(ObjetosMapa, RegeneratingBarrierTimeline) {
  TBRMObjetoMapa& barrera = objeto(0, toBarreraRegenerable);
  engine.move(10);
  ASSERT_TRUE(barrera.Matar());
  EXPECT_FALSE(barrera.Matar()) << "a second hit while broken";
  struct Paso {
    int ms;  // time since the hit after this step
    bool roto;
    int alpha;
  };
  int ahora = 0;
  for (const Paso& paso : {Paso{1000, true, 0}, Paso{2980, true, 0}, Paso{2984, true, 1},
                           Paso{3500, true, 130}, Paso{3996, true, 254}, Paso{4000, false, 255}}) {
    engine.move(paso.ms - ahora);
    ahora = paso.ms;
    EXPECT_EQ(barrera.Roto(), paso.roto) << "t+" << paso.ms;
    EXPECT_EQ(barrera.alpha, paso.alpha) << "t+" << paso.ms;
    EXPECT_TRUE(barrera.visible);
  }
  EXPECT_TRUE(barrera.Matar()) << "whole again";
  EXPECT_FALSE(barrera.dead());
}

TEST_F(ObjetosMapa, WithoutTransparenciesABrokenBarrierStaysHiddenUntilWhole) {
  TBRMObjetoMapa& barrera = objeto(0, toBarreraRegenerable, 0, {.Transparencias = false});
  barrera.Matar();
  engine.move(3990);
  EXPECT_FALSE(barrera.visible);
  engine.move(10);
  engine.move(10);
  EXPECT_TRUE(barrera.visible);
  EXPECT_EQ(barrera.alpha, 255);
}

TEST_F(ObjetosMapa, RemovingBarriersTwiceOrDuringAScanIsSafe) {
  ListaObjetosMapa lista(engine);
  TBRMObjetoMapa& a = objeto(0, toBarrera);
  TBRMObjetoMapa& b = objeto(40, toBarrera);
  TBRMObjetoMapa& c = objeto(80, toBarrera);
  lista.Anyadir(a);
  lista.Anyadir(b);
  lista.Anyadir(c);
  int vistos = 0;
  for (std::size_t i = 0; i < lista.Size(); ++i) {
    TBRMObjetoMapa* objeto = lista.Objeto(i);
    if (objeto == nullptr) continue;
    ++vistos;
    // A shot breaks this barrier and the next one while the list is being walked.
    EXPECT_TRUE(objeto->Matar());
    if (i == 0) lista.Quitar(b);
  }
  EXPECT_EQ(vistos, 2);
  EXPECT_FALSE(a.Matar()) << "already dead";
  lista.Quitar(b);
  lista.Quitar(b);
  engine.sweepDead();
  EXPECT_EQ(lista.Objeto(0), nullptr);
  lista.Compactar();
  EXPECT_EQ(lista.Size(), 0u);
  EXPECT_EQ(engine.count(), 1u);  // b was taken out of the list, not killed
}

TEST_F(ObjetosMapa, ScansSkipBrokenBarriersAndStopFarRightOfThePoint) {
  CapaMapa capa(engine);
  TBRMObjetoMapa& roto = objeto(0, toBarreraRegenerable);
  TBRMObjetoMapa& entero = objeto(0, toBarreraRegenerable);
  capa.ListaBarreras().Anyadir(roto);
  capa.ListaBarreras().Anyadir(entero);
  roto.Matar();
  EXPECT_EQ(capa.ObjetoSolidoEn(5, 105), &entero);

  // An object more than 512 px right of the point ends the scan, even when a later one (out of order)
  // would be hit; objects on other planes never end it.
  TBRMObjetoMapa& lejano = objeto(600, toColision, 0);
  TBRMObjetoMapa& otroPlano = objeto(700, toColision, 1);
  TBRMObjetoMapa& desordenado = objeto(60, toColision, 0);
  capa.ListaColision().Anyadir(otroPlano);
  capa.ListaColision().Anyadir(lejano);
  capa.ListaColision().Anyadir(desordenado);
  EXPECT_EQ(capa.ListaColision().ObjetoEnPunto(65, 105), nullptr);
  EXPECT_EQ(capa.ListaColision().ObjetoEnPunto(605, 105), &lejano);
  capa.OrdenarListas();
  EXPECT_EQ(capa.ListaColision().ObjetoEnPunto(65, 105), &desordenado);
  EXPECT_TRUE(capa.ComprobarColisionMapaEnPixel(65, 105, true, false, false));
  EXPECT_FALSE(capa.ComprobarColisionMapaEnPixel(65, 105, false, true, true));
}

TEST_F(ObjetosMapa, AnimationAndDisplayOptions) {
  mapa->DXImageListMapa->add("anim", testing::Liso(64, 16, 0xFFFFFFFF), {16, 16});
  LineaObjetoMapa linea;
  linea.Grafico = "anim";
  linea.VelocidadAnim = 8192 / 4;  // a frame every 4 ms
  linea.Alpha = 100;
  linea.TipoDraw = 2;
  auto& animado =
      engine.create<TBRMObjetoMapa>(*mapa, linea, mapa->DXImageListMapa->share("anim"), OpcionesDibujo{});
  EXPECT_EQ(animado.animCount, 4);
  EXPECT_TRUE(animado.animLooped);
  engine.move(18);
  EXPECT_EQ(animado.frame(), 0) << "18 ms = 4.5 frames, wrapped to the first";
  EXPECT_EQ(animado.alpha, 100);
  EXPECT_EQ(animado.TipoDraw, 2);

  auto& opaco = engine.create<TBRMObjetoMapa>(*mapa, linea, mapa->DXImageListMapa->share("anim"),
                                              OpcionesDibujo{.Transparencias = false, .CanalAlpha = false});
  EXPECT_EQ(opaco.alpha, 255);
  EXPECT_EQ(opaco.TipoDraw, 0);
}

}  // namespace
}  // namespace vantrix::stage
