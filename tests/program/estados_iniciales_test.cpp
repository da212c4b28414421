/*
 * Runs the start-up states three ticks at a time, with hooks that record what each tick does. Each
 * case checks three things. The first tick reaches the menu transition and keeps the 1000 ms start
 * pace. The second tick reaches the menu and sets the configured pace, expected to be kept between
 * 0 and 50 (15 stays 15, 80 becomes 50, -5 becomes 0).
 */
#include "program/estados_iniciales.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix::program {
namespace {

using shell::EstadoJuego;

TEST(EstadosInicialesTest, StartUpLeadsToTheTitleAtTheConfiguredPaceWithinItsLimits) {
  for (const auto& [configurado, esperado] :
       {std::pair{15, 15}, std::pair{0, 0}, std::pair{80, 50}, std::pair{-5, 0}}) {
    shell::EstadoShell estado;
    std::vector<std::string> hechos;
    int intervalo = 1000;
    EnlacesEstados enlaces;
    enlaces.limpiarPantalla = [&] { hechos.push_back("limpiar"); };
    enlaces.aplicarModoPantalla = [&] { hechos.push_back("modo"); };
    enlaces.fijarIntervalo = [&](int ms) { intervalo = ms; };
    enlaces.intervaloConfigurado = [configurado = configurado] { return configurado; };
    enlaces.quitarMensajeEspera = [&] { hechos.push_back("espera"); };
    EstadosIniciales estados(estado, enlaces);

    estados.Ejecutar(estado.EstadoJuego);
    EXPECT_EQ(estado.EstadoJuego, EstadoJuego::ejPasarMenu);
    EXPECT_EQ(intervalo, 1000);  // the first tick keeps the start-up pace
    estados.Ejecutar(estado.EstadoJuego);
    EXPECT_EQ(estado.EstadoJuego, EstadoJuego::ejMenu);
    EXPECT_EQ(intervalo, esperado) << configurado;
    estados.Ejecutar(estado.EstadoJuego);
    // Across the three ticks the hooks are expected in this order: screen mode, clear, remove the
    // waiting message, then clear again.
    EXPECT_EQ(hechos, (std::vector<std::string>{"modo", "limpiar", "espera", "limpiar"}));
  }
}

}  // namespace
}  // namespace vantrix::program
