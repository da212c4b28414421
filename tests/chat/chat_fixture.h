#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "chat/chat.h"
#include "chat/chat_surface.h"
#include "support/fake_sound.h"
#include "platform/sprite_engine.h"

namespace vantrix::chat::testing {

// Every text the panel draws, in order.
struct Trazo {
  enum Modo { kTrueType, kFuente, kFuenteEnColor } modo;
  int x;
  int y;
  std::string texto;
  std::uint32_t color;  // the font's own colour is reported as 0
  int puntos;           // text mode only
};

class LienzoFalso final : public ChatSurface {
 public:
  int AnchoSuperficie() const override { return ancho; }
  bool Preparado() const override { return preparado; }
  // Every character 6 pixels wide, so positions are easy to predict.
  int AnchoTexto(std::string_view texto, int) override {
    if (fallar) throw std::runtime_error("superficie perdida");
    return 6 * static_cast<int>(texto.size());
  }
  void Texto(int x, int y, std::string_view texto, int puntos, std::uint32_t color) override {
    trazos.push_back({Trazo::kTrueType, x, y, std::string(texto), color, puntos});
  }
  int AvanceFuente() const override { return 8; }
  void TextoFuente(int x, int y, std::string_view texto) override {
    if (fallar) throw std::runtime_error("superficie perdida");
    trazos.push_back({Trazo::kFuente, x, y, std::string(texto), 0, 0});
  }
  void TextoFuenteEnColor(int x, int y, std::string_view texto, std::uint32_t color) override {
    trazos.push_back({Trazo::kFuenteEnColor, x, y, std::string(texto), color, 0});
  }

  // The texts of the rows, top to bottom: authors are the ones drawn at the panel's left edge.
  std::vector<std::string> TextosDeFilas(int xPanel) const {
    std::vector<std::string> textos;
    for (const Trazo& trazo : trazos)
      if (trazo.x != xPanel) textos.push_back(trazo.texto);
    return textos;
  }

  int ancho = 640;
  bool preparado = true;
  bool fallar = false;
  std::vector<Trazo> trazos;
};

class ChatTest : public ::testing::Test {
 protected:
  // Adds `n` one-row lines "l0", "l1", ... from a player.
  void AnyadirLineas(int n) {
    for (int i = 0; i < n; ++i) chat.InsertarLineaChat("Ana", "l" + std::to_string(i));
  }
  // Draws once without moving time, and returns the rows' texts.
  std::vector<std::string> Pintar(bool modoTexto = false) {
    lienzo.trazos.clear();
    chat.PintarChat(0, 96, modoTexto);
    return lienzo.TextosDeFilas(chat.X);
  }
  platform::Sprite& Marco() {
    platform::Sprite* marco = nullptr;
    motor.forEach([&](platform::Sprite& s) {
      if (!s.dead()) marco = &s;
    });
    return *marco;
  }

  platform::SpriteEngine motor;
  LienzoFalso lienzo;
  vantrix::testing::FakeSound sonidos;
  TBRMChat chat{motor, lienzo, sonidos, nullptr};
};

}  // namespace vantrix::chat::testing
