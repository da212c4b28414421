/*
 * Checks the two pure rules that dialog buttons follow. ColorMarcoBoton picks a frame colour from
 * a button's place (1 to 3), its caption and a lookup that gives the current language's text for
 * each caption number. BotonPorTecla maps a key to the visible button it presses, where 0 means
 * none.
 */
#include "dialogs/button_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vantrix::dialogs {
namespace {

// Stands in for the game's Spanish caption table. Unknown numbers give "b" plus the number, such
// as "b5", so no caption used in these tests matches them.
std::string TextoBotonEspanol(int n) {
  static const std::map<int, std::string> textos = {{1, "aceptar"},    {2, "cancelar"},  {3, "si"},
                                                    {4, "no"},         {6, "salir"},     {11, "jugar"},
                                                    {13, "continuar"}, {15, "si a todo"}};
  const auto it = textos.find(n);
  return it != textos.end() ? it->second : "b" + std::to_string(n);
}

// Each caption is checked on place 1 and on places 2 and 3, which must agree. "salir" is lime only
// on place 1 and "continuar" only off it. "Brumo Coin" turns orange only on place 1, and only in
// that exact case. The misses on "SI" and "brumo coin" show that the match is case-sensitive.
TEST(ColorMarcoBoton, FollowsTheCaptionAndThePlace) {
  const struct {
    std::string caption;
    Color boton1;
    Color otros;
  } casos[] = {
      {"si", kLima, kLima},       {"si a todo", kLima, kLima},     {"jugar", kLima, kLima},
      {"salir", kLima, kGris},    {"continuar", kGris, kLima},     {"no", kRojo, kRojo},
      {"cancelar", kRojo, kRojo}, {"Brumo Coin", kNaranja, kGris}, {"aceptar", kGris, kGris},
      {"SI", kGris, kGris},       {"brumo coin", kGris, kGris},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(ColorMarcoBoton(1, caso.caption, TextoBotonEspanol), caso.boton1) << caso.caption;
    EXPECT_EQ(ColorMarcoBoton(2, caso.caption, TextoBotonEspanol), caso.otros) << caso.caption;
    EXPECT_EQ(ColorMarcoBoton(3, caso.caption, TextoBotonEspanol), caso.otros) << caso.caption;
  }
}

TEST(ColorMarcoBoton, ComparesWithTheCurrentLanguage) {
  // Only captions 3, 4 and 6 are defined; every other number gives "?". So the Spanish words are
  // no longer recognised.
  const TextoBoton ingles = [](int n) { return n == 3 ? "yes" : n == 4 ? "no" : n == 6 ? "quit" : "?"; };
  EXPECT_EQ(ColorMarcoBoton(1, "yes", ingles), kLima);
  EXPECT_EQ(ColorMarcoBoton(1, "si", ingles), kGris);
  // "quit" is caption 6, which goes lime only on place 1, so on place 3 it stays gray.
  EXPECT_EQ(ColorMarcoBoton(3, "quit", ingles), kGris);
}

TEST(ColorMarcoBoton, LimeIsTestedBeforeRed) {
  // A language whose "yes" and "cancel" read the same: the lime rule wins.
  const TextoBoton ambiguo = [](int n) {
    return n == 3 || n == 2 ? std::string("ok") : "b" + std::to_string(n);
  };
  // Caption 2 is red everywhere, but "ok" also equals caption 3, so lime wins.
  EXPECT_EQ(ColorMarcoBoton(2, "ok", ambiguo), kLima);
  // "quit" on button 2 is not lime, so it goes on to the red test.
  const TextoBoton salirEsNo = [](int n) {
    return n == 6 || n == 4 ? std::string("x") : "b" + std::to_string(n);
  };
  EXPECT_EQ(ColorMarcoBoton(1, "x", salirEsNo), kLima);
  // The same "x" is caption 6 and caption 4: lime on place 1, red on place 2, where caption 6
  // gives no lime.
  EXPECT_EQ(ColorMarcoBoton(2, "x", salirEsNo), kRojo);
}

// Return and keypad Enter press button 1, Escape presses button 3, and Space presses button 2.
// When only the centre button shows, all three press 2. A key whose button is hidden gives 0, and
// so does any other key.
TEST(BotonPorTecla, PressesTheVisibleButton) {
  const BotonesVisibles todos{true, true, true}, soloCentro{false, true, false}, lados{true, false, true},
      izquierdo{true, false, false}, derecho{false, false, true};
  const struct {
    SDL_Keycode tecla;
    BotonesVisibles visibles;
    int esperado;
  } casos[] = {
      {SDLK_RETURN, todos, 1},     {SDLK_KP_ENTER, todos, 1},    {SDLK_ESCAPE, todos, 3},
      {SDLK_SPACE, todos, 2},      {SDLK_RETURN, soloCentro, 2}, {SDLK_ESCAPE, soloCentro, 2},
      {SDLK_SPACE, soloCentro, 2}, {SDLK_SPACE, lados, 0},       {SDLK_RETURN, derecho, 0},
      {SDLK_ESCAPE, izquierdo, 0}, {SDLK_a, todos, 0},           {SDLK_TAB, soloCentro, 0},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(BotonPorTecla(caso.tecla, caso.visibles), caso.esperado) << SDL_GetKeyName(caso.tecla);
  }
}

}  // namespace
}  // namespace vantrix::dialogs
