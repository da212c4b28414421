#include "stage/map_object.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <string>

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

// Scans of a list through its grid of still objects answer every probe as the walk of the whole list
// does: the first object in list order that the probe hits, up to the first plane-0 object more than
// 512 px right of it. Probed over a lattice of points, pairs of points and small rectangles, through
// holes in pictures, copies over a grid, a turned object, cell edges, equal X, another plane, broken,
// killed and removed objects, and far off the stage.
class ObjectGrid : public ObjetosMapa {
 protected:
  ObjectGrid() {
    mapa->DXImageListMapa->add("hueco", testing::Pixeles({"##..", "#...", "....", "..##"}));
    for (const Pieza& p : {Pieza{0, 100, 16, 8}, Pieza{64, 132, 1, 1}, Pieza{60, 90, 50, 2}, Pieza{500, 100, 2, 2},
                           Pieza{500, 98, 3, 3}, Pieza{700, 100, 4, 4}, Pieza{3000, 96, 8, 8}}) {
      lista.Anyadir(pieza(p));
    }
    girada = &pieza({300, 100, 8, 8});
    girada->angle = 64;
    lista.Anyadir(*girada);
    TBRMObjetoMapa& lleno = objeto(127);  // 32 x 32 across the edge of two cells
    lista.Anyadir(lleno);
    lejano = &objeto(250, toColision, 2);
    lista.Anyadir(*lejano);
    for (int n = 0; n < 3; ++n) {
      barreras[n] = &pieza({400 + 20 * n, 104, 4, 4}, n == 0 ? toBarreraRegenerable : toBarrera);
      lista.Anyadir(*barreras[n]);
    }
    lista.OrdenarPorX();
  }
  struct Pieza {
    int x, y, columnas, lineas;
  };
  TBRMObjetoMapa& pieza(const Pieza& p, int tipo = toColision) {
    LineaObjetoMapa linea;
    linea.X = p.x;
    linea.Y = p.y;
    linea.Columnas = p.columnas;
    linea.Lineas = p.lineas;
    linea.Tipo = tipo;
    linea.Grafico = "hueco";
    return engine.create<TBRMObjetoMapa>(*mapa, linea, mapa->DXImageListMapa->share("hueco"), OpcionesDibujo{});
  }
  // Both scans of every probe agree; returns how many probes hit something.
  int CompararSondas() {
    int golpes = 0;
    const auto comparar = [&](const ProbeBox& caja, double xSonda, const auto& toca, const std::string& que) {
      const auto visita = [&](const TBRMObjetoMapa& o) { return !o.Roto() && toca(o); };
      TBRMObjetoMapa* enRejilla = lista.FirstInBox(caja, xSonda, visita);
      TBRMObjetoMapa* enOrden = lista.FirstInBox(caja, xSonda, visita, ListaObjetosMapa::Scan::InOrder);
      EXPECT_EQ(enRejilla, enOrden) << que;
      golpes += enOrden != nullptr;
    };
    for (double x = -600; x <= 3100; x += 3) {
      for (double y : {85.0, 90.0, 99.0, 100.0, 101.0, 115.0, 131.0, 132.0, 135.0, 160.0}) {
        const std::string en = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        comparar(ProbeBox::At(x, y), x, [&](const TBRMObjetoMapa& o) { return ColisionPunto(o, x, y); }, "point " + en);
        ProbeBox dos = ProbeBox::At(x, y);
        dos.Add(x + 37, y + 9);
        comparar(dos, x + 37, [&](const TBRMObjetoMapa& o) {
          return ColisionPunto(o, x, y) || ColisionPunto(o, x + 37, y + 9);
        }, "pair from " + en);
        sonda->x = x;
        sonda->y = y;
        comparar(ProbeBox::Around(*sonda), x + sonda->width, [&](const TBRMObjetoMapa& o) {
          double px = 0;
          double py = 0;
          return ColisionSprites(*sonda, {}, o, {}, px, py);
        }, "rectangle at " + en);
      }
    }
    return golpes;
  }

  ListaObjetosMapa lista{engine};
  TBRMObjetoMapa* girada = nullptr;
  TBRMObjetoMapa* lejano = nullptr;
  std::array<TBRMObjetoMapa*, 3> barreras{};
  platform::Sprite* sonda = &objeto(-5000, toFondo);  // a 32 x 32 rectangle probe, kept off the lists
};

TEST_F(ObjectGrid, AnswersEveryProbeAsTheWalkInOrder) {
  struct Caso {
    const char* escena;
    std::function<void()> cambio;
    bool rejilla;  // the scans go through the grid
  };
  const Caso casos[] = {
      {"as loaded", [] {}, true},
      {"a barrier broken, one killed, one removed",
       [this] {
         barreras[0]->Matar();
         barreras[1]->Matar();
         lista.Quitar(*barreras[2]);
       },
       true},
      {"the camera moved the far plane",
       [this] {
         engine.setPosition(-400, 0);
         engine.move(1);
       },
       true},
      {"plane 0 follows the camera",
       [this] {
         mapa->MultPlanoX[0] = 0.5;
         engine.setPosition(-200, 0);
         engine.move(1);
       },
       false},
      {"an object added out of order", [this] { lista.Anyadir(pieza({20, 120, 2, 2})); }, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.escena);
    caso.cambio();
    EXPECT_EQ(lista.GridServes(), caso.rejilla);
    EXPECT_GT(CompararSondas(), 1000);
  }
  // Off the stage, and points that are no numbers, are walked as they always were.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const ProbeBox& caja : {ProbeBox::At(-1e300, 100), ProbeBox::At(1e300, 100), ProbeBox::At(nan, 100), ProbeBox{0, 0, 1e9, 1e9}}) {
    int visitasRejilla = 0;
    int visitasOrden = 0;
    lista.FirstInBox(caja, caja.right, [&](const TBRMObjetoMapa&) { return ++visitasRejilla < 0; });
    lista.FirstInBox(caja, caja.right, [&](const TBRMObjetoMapa&) { return ++visitasOrden < 0; },
                     ListaObjetosMapa::Scan::InOrder);
    EXPECT_EQ(visitasRejilla, visitasOrden) << caja.left;
  }
}

}  // namespace
}  // namespace vantrix::stage
