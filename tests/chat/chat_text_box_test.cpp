/*
 * Tests ChatTextBox with a limit of 10 characters. Teclear feeds typed characters and returns true
 * when "\r" completes the line. PulsarTecla moves the caret or deletes at it. Input is ignored
 * unless both Visible and Foco are set.
 */
#include "chat/chat_text_box.h"

#include <gtest/gtest.h>

#include "platform/virtual_keys.h"

namespace vantrix::chat {
namespace {

class CajaTest : public ::testing::Test {
 protected:
  void SetUp() override { caja.Visible = caja.Foco = true; }
  ChatTextBox caja{10};
};

TEST_F(CajaTest, TypingBackspaceAndEnter) {
  EXPECT_FALSE(caja.Teclear("hoña"));
  // Each "\b" removes the character before the caret, so "hoña" loses "ña" before "la" is typed.
  EXPECT_FALSE(caja.Teclear("\b\bla"));
  EXPECT_EQ(caja.Texto(), "hola");
  // Characters after "\r" in the same call are dropped.
  EXPECT_TRUE(caja.Teclear("!\rperdido"));
  EXPECT_EQ(caja.Texto(), "hola!");
  EXPECT_FALSE(caja.Teclear("\x1b\t"));  // Escape and Tab belong to the game's keys
  EXPECT_EQ(caja.Texto(), "hola!");
}

TEST_F(CajaTest, StopsAtItsLengthInCharacters) {
  // Eleven "ñ" are 22 bytes, but the limit counts characters, so ten remain.
  caja.Teclear("ñññññññññññ");
  EXPECT_EQ(caja.Texto(), "ññññññññññ");
  // PonerTexto cuts to ten characters too and puts the caret at the end.
  caja.PonerTexto("0123456789abc");
  EXPECT_EQ(caja.Texto(), "0123456789");
  EXPECT_EQ(caja.Cursor(), 10);
}

TEST_F(CajaTest, CaretMovesAndEditsInPlace) {
  caja.Teclear("acd");
  caja.PulsarTecla(platform::vk::kLeft);
  caja.PulsarTecla(platform::vk::kLeft);
  caja.Teclear("b");
  EXPECT_EQ(caja.Texto(), "abcd");
  EXPECT_EQ(caja.Cursor(), 2);
  caja.PulsarTecla(46);  // Delete
  EXPECT_EQ(caja.Texto(), "abd");
  caja.PulsarTecla(36);  // Home
  caja.Teclear("\b");    // nothing before the caret
  EXPECT_EQ(caja.Texto(), "abd");
  caja.PulsarTecla(35);  // End
  // The caret cannot go past the end of the text.
  caja.PulsarTecla(platform::vk::kRight);
  EXPECT_EQ(caja.Cursor(), 3);
}

TEST_F(CajaTest, IgnoresInputWhileHiddenOrWithoutFocus) {
  caja.Foco = false;
  EXPECT_FALSE(caja.Teclear("a\r"));
  caja.Foco = true;
  caja.Visible = false;
  caja.Teclear("b");
  EXPECT_EQ(caja.Texto(), "");
}

}  // namespace
}  // namespace vantrix::chat
