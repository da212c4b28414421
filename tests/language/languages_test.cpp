/*
 * Tests Languages, which lists the .lng files in the data folder's Lenguajes subfolder, loads the
 * chosen one over the built-in texts, writes files back and logs read errors. Each test gets a
 * temporary folder of its own, with the global log pointed at its logs subfolder. The helpers
 * write a language file, load one back as an IniFile and gather the text of every log file.
 * Together the tests cover falling back to a written Spanish file, case-insensitive lookup,
 * merging with built-in texts, code-page fallback, keeping unknown keys on write, switching
 * between languages, flags and the rejection of names that leave the folder.
 */
#include "language/languages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "language/builtin_texts.h"
#include "language/value_codec.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "shell/log/log.h"
#include "support/temp_dir.h"

namespace vantrix::language {
namespace {

namespace fs = std::filesystem;

// A data folder of its own, with the global log writing into it.
class LanguagesTest : public ::testing::Test {
 protected:
  LanguagesTest() {
    shell::GrabarLog();
    shell::EstablecerCarpetaLog(datos_ / "logs");
  }
  // The log folder is reset to empty here, before the member TempDir is destroyed.
  ~LanguagesTest() override {
    shell::GrabarLog();
    shell::EstablecerCarpetaLog({});
  }

  fs::path escribirLenguaje(std::string_view fichero, std::string_view contenido) {
    return datos_.write("Lenguajes/" + std::string(fichero), contenido);
  }
  platform::IniFile leerLenguaje(std::string_view fichero) const {
    platform::IniFile ini;
    EXPECT_TRUE(ini.load(datos_ / "Lenguajes" / fichero)) << fichero;
    return ini;
  }
  // The error_code form of directory_iterator makes a missing logs folder yield an empty string
  // instead of throwing.
  std::string log() const {
    std::string todo;
    std::error_code error;
    for (const auto& entrada : fs::directory_iterator(datos_ / "logs", error))
      todo += datos_.read(entrada.path());
    return todo;
  }

  testing::TempDir datos_;
  // Declared after datos_, so it is built with the path of a folder that already exists.
  Languages lenguajes_{datos_.path()};
};

TEST_F(LanguagesTest, WithNoFileEspanolIsWrittenWithEveryKey) {
  // Runs once with no Lenguajes folder and once with an empty one; each pass removes the folder at
  // its end, so the second pass starts clean.
  for (const bool carpetaExiste : {false, true}) {
    SCOPED_TRACE(carpetaExiste ? "empty folder" : "no folder");
    if (carpetaExiste) fs::create_directories(datos_ / "Lenguajes");
    // No English file exists, so the Spanish file is written with every built-in key and becomes
    // the only language.
    lenguajes_.LeerLenguajes("English");

    EXPECT_EQ(lenguajes_.ListaLenguajes(), std::vector<std::string>{"Espanol"});
    EXPECT_EQ(lenguajes_.NombreActual(), "Espanol");
    const platform::IniFile escrito = leerLenguaje("Espanol.lng");
    for (const SeccionIncorporada& seccion : SeccionesIncorporadas()) {
      for (const TextoIncorporado& texto : seccion.textos) {
        // The reader trims, so a leading blank of a built-in text (m26b, m42b...) is not kept.
        EXPECT_EQ(escrito.value(seccion.nombre, texto.clave),
                  platform::trim(CodificarValor(DecodificarValor(texto.valor))))
            << seccion.nombre << " " << texto.clave;
      }
    }
    EXPECT_EQ(lenguajes_.Textos().Mensaje("m24"), "¿ desea salir del juego ?");
    // In memory m42b keeps its leading blank, even though the file written on disk lost it.
    EXPECT_EQ(lenguajes_.Textos().Mensaje("m42b"), " se ha unido a la sesión.");
    fs::remove_all(datos_ / "Lenguajes");
  }
}

// The file overrides only m86: its '|' becomes "\r\n" and its '@' is dropped, while all other keys
// keep their built-in texts.
TEST_F(LanguagesTest, AFileWithOnlyM86KeepsTheBuiltInTextsForEveryOtherKey) {
  escribirLenguaje("propio.lng", "[Mensajes]\nm86=mi propio texto|segunda línea@\n");
  lenguajes_.LeerLenguajes("propio");

  const Texts& textos = lenguajes_.Textos();
  EXPECT_EQ(textos.Mensaje("m86"), "mi propio texto\r\nsegunda línea");
  EXPECT_EQ(textos.Mensaje("m85"), "la contraseña no es correcta");
  EXPECT_EQ(textos.Boton(3), "si");
  EXPECT_EQ(textos.Ventana("PartidasOnline", "b2"), "buscar");
}

// For m42c and m26b the loaded text starts with one blank: "  se fue.@" gives " se fue.", and an
// empty value gives " ".
TEST_F(LanguagesTest, TextsJoinedToANameKeepTheirLeadingBlank) {
  escribirLenguaje("propio.lng", "[Mensajes]\nm42c=  se fue.@\nm42a=el jugador @\nm26b=@\n");
  lenguajes_.LeerLenguajes("propio");
  EXPECT_EQ(lenguajes_.Textos().Mensaje("m42c"), " se fue.");
  EXPECT_EQ(lenguajes_.Textos().Mensaje("m42a"), "el jugador ");  // no blank in front of its own
  EXPECT_EQ(lenguajes_.Textos().Mensaje("m26b"), " ");
}

TEST_F(LanguagesTest, ListIsLowerCaseSortedAndTheConfiguredLanguageIsFoundIgnoringCase) {
  escribirLenguaje("Zulu.lng", "[Botones]\nb1=zulu@\n");
  escribirLenguaje("English.LNG", "[Botones]\nb1=OK@\n");
  escribirLenguaje("alemán.lng", "[Botones]\nb1=ja@\n");
  escribirLenguaje("notas.txt", "no es un idioma");
  fs::create_directories(datos_ / "Lenguajes" / "carpeta.lng");

  struct Caso {
    std::string idioma;
    std::size_t indice;
    std::string b1;
  };
  // A name with no file, such as "klingon" or the empty string, falls back to index 0, the first
  // name in the sorted list.
  for (const Caso& caso : std::vector<Caso>{{"ENGLISH", 1, "OK"},
                                            {"zulu", 2, "zulu"},
                                            {"Alemán", 0, "ja"},
                                            {"klingon", 0, "ja"},
                                            {"", 0, "ja"}}) {
    lenguajes_.LeerLenguajes(caso.idioma);
    EXPECT_EQ(lenguajes_.ListaLenguajes(), (std::vector<std::string>{"alemán", "english", "zulu"}));
    EXPECT_EQ(lenguajes_.IndiceActual(), caso.indice) << caso.idioma;
    EXPECT_EQ(lenguajes_.Textos().Boton(1), caso.b1) << caso.idioma;
  }
}

// The file is not valid UTF-8, so it is read as Windows-1252 and two errors are logged: one naming
// FicheroNoUtf8 and one naming the file.
TEST_F(LanguagesTest, AWindows1252FileIsReadInThatCodePageAndLogged) {
  escribirLenguaje("viejo.lng",
                   "[Mensajes]\nm86=puntuaci\xF3"
                   "n de ma\xF1"
                   "ana@\n[Botones]\nb1=a\xF1"
                   "o@\n");
  lenguajes_.LeerLenguajes("viejo");

  EXPECT_EQ(lenguajes_.Textos().Mensaje("m86"), "puntuación de mañana");
  EXPECT_EQ(lenguajes_.Textos().Boton(1), "año");
  const std::string lineas = log();
  EXPECT_NE(lineas.find(" - ERROR vantrix::language::FicheroNoUtf8 : "), std::string::npos) << lineas;
  EXPECT_NE(lineas.find(" - ERROR al leer el fichero de idioma viejo"), std::string::npos) << lineas;
}

// Writing back keeps the comment line, the unknown Extra section and the unknown key m999, and
// adds each missing built-in key in stored form, with '|' for a line break and '@' at the end.
TEST_F(LanguagesTest, WritingKeepsKeysAndSectionsTheProgramDoesNotKnow) {
  escribirLenguaje("propio.lng",
                   "; hecho a mano\n[Idioma]\nBandera=fr\n[Mensajes]\nm86=propio@\nm999=de otra versión@\n"
                   "[Extra]\nclave=valor\n");
  lenguajes_.LeerLenguajes("propio");
  ASSERT_TRUE(lenguajes_.GrabarTextosLenguaje("propio"));

  const platform::IniFile escrito = leerLenguaje("propio.lng");
  EXPECT_EQ(escrito.value("Mensajes", "m999"), "de otra versión@");
  EXPECT_EQ(escrito.value("Extra", "clave"), "valor");
  EXPECT_EQ(escrito.value("Idioma", "Bandera"), "fr");
  EXPECT_EQ(escrito.value("Mensajes", "m86"), "propio@");
  EXPECT_EQ(escrito.value("Mensajes", "m13"),
            "esta fase está hecha con una versión anterior no compatible.|descarga la nueva versión de esta "
            "fase.@");
  EXPECT_EQ(escrito.value("Conectarse", "b1"), "conectarse@");
  EXPECT_NE(datos_.read(datos_ / "Lenguajes" / "propio.lng").find("; hecho a mano"), std::string::npos);
}

// After reading English the list is english, otro; index 1 selects otro, and the current English
// file is written before otro is loaded.
TEST_F(LanguagesTest, SwitchingWritesTheCurrentFileBeforeLoadingTheNewOne) {
  escribirLenguaje("English.lng", "[Botones]\nb1=OK@\n");
  escribirLenguaje("otro.lng", "[Botones]\nb1=vale@\n");
  lenguajes_.LeerLenguajes("english");
  ASSERT_EQ(lenguajes_.Textos().Boton(1), "OK");

  ASSERT_TRUE(lenguajes_.CambiarLenguaje(1));
  EXPECT_EQ(lenguajes_.NombreActual(), "otro");
  EXPECT_EQ(lenguajes_.Textos().Boton(1), "vale");
  EXPECT_EQ(lenguajes_.Textos().Boton(2), "cancelar");
  // The file written is the one found ignoring case, not a second "english.lng".
  EXPECT_FALSE(fs::exists(datos_ / "Lenguajes" / "english.lng"));
  const platform::IniFile ingles = leerLenguaje("English.lng");
  EXPECT_EQ(ingles.value("Botones", "b1"), "OK@");
  EXPECT_EQ(ingles.value("Botones", "b2"), "cancelar@");  // the file gained its missing keys
  EXPECT_EQ(ingles.value("Actualizaciones", "l6"), "actualizar@");

  // Index 2 is past the two-entry list, so the call returns false and the current language stays.
  EXPECT_FALSE(lenguajes_.CambiarLenguaje(2));
  EXPECT_EQ(lenguajes_.NombreActual(), "otro");
}

// The list is a, b, c. a gives "gb"; b has no Idioma section and c has an empty Bandera, so both
// give "xx", as does index 3, which is past the list.
TEST_F(LanguagesTest, FlagIsTheFilesCountryCodeInLowerCaseOrXx) {
  escribirLenguaje("a.lng", "[Idioma]\nBandera=GB\n");
  escribirLenguaje("b.lng", "[Botones]\nb1=x@\n");
  escribirLenguaje("c.lng", "[Idioma]\nBandera=\n");
  lenguajes_.LeerLenguajes("a");
  EXPECT_EQ(lenguajes_.Bandera(0), "gb");
  EXPECT_EQ(lenguajes_.Bandera(1), "xx");
  EXPECT_EQ(lenguajes_.Bandera(2), "xx");
  EXPECT_EQ(lenguajes_.Bandera(3), "xx");
}

// Names holding ".." or a slash are refused, and nothing is created outside the folder or in a
// subfolder.
TEST_F(LanguagesTest, ANameThatLeavesTheFolderIsNeverWritten) {
  lenguajes_.LeerLenguajes("English");
  EXPECT_FALSE(lenguajes_.GrabarTextosLenguaje("../fuera"));
  EXPECT_FALSE(lenguajes_.GrabarTextosLenguaje("a/b"));
  EXPECT_FALSE(fs::exists(datos_ / "fuera.lng"));
  EXPECT_FALSE(fs::exists(datos_ / "Lenguajes" / "a"));
}

}  // namespace
}  // namespace vantrix::language
