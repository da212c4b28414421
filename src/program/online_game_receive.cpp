// `OnMensaje`: every message of a frame or batch, checked against its sender, then applied; the server
// passes on what everyone must hear.
#include <exception>
#include <type_traits>

#include "online/game_messages.h"
#include "online/message_policy.h"
#include "online/peer.h"
#include "program/game.h"
#include "program/online_game.h"
#include "program/ship_players.h"
#include "shell/config.h"
#include "shell/log/log.h"
#include "shell/util/text.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/power_bar.h"
#include "platform/clock.h"

namespace vantrix::program {

namespace {

template <class>
inline constexpr bool kSiempreFalso = false;

// A position refreshes its ship's lag. The interval its batch age is compared with is the one between
// the ship's positions: the ship's other messages (weapons, scores, the enemy states of its machine) come
// in other batches, the reliable ones sent half a send cycle apart, or in the same one, and counting them
// would shorten it to a half or to nothing. Positions read in one tick (two batches read together) are
// one arrival: the later ones keep the interval the first one measured.
void PosicionLlega(ship::TJugador& nave) {
  if (nave.LagTrama > 0) nave.LagUltimaTrama = nave.LagTrama;
  nave.LagTrama = 0;
}

}  // namespace

void OnlineGame::OnMensaje(online::TBRMEquipo& equipo, std::string_view texto, int tuTrama) {
  if (!partes_) return;
  try {
    for (online::GameMessage& mensaje : online::ReadMessages(texto, motor_.MaxEquipos())) {
      if (!Admitir(equipo, mensaje)) {
        if (equipo.removed) return;  // sent away for abuse: the rest of its frame is not heard
        continue;
      }
      Aplicar(equipo, mensaje, tuTrama);
      if (!partes_ || cierrePedido_ || !motor_.Conectado()) return;  // the game was left while applying
    }
  } catch (const std::exception& e) {
    shell::LogError(e, "ERROR al recibir un mensaje online");
  }
}

// The remote ship a small message is about; a slot without a ship makes this machine ask for the
// players' list (kinds that only matter with a ship).
ship::TJugador* OnlineGame::NaveDelMensaje(online::TBRMEquipo& equipo, int slot, bool pedirSiFalta) {
  ship::TJugador* nave = NaveDeSlot(slot);
  if (nave != nullptr) return nave->Local ? nullptr : nave;
  if (pedirSiFalta) SinNave(equipo);
  return nullptr;
}

void OnlineGame::Aplicar(online::TBRMEquipo& equipo, const online::GameMessage& mensaje, int tuTrama) {
  const bool servidor = motor_.SoyServidor();
  std::visit(
      [&](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, online::Announcement>) {
          if (servidor) AplicarAnuncio(equipo, m.player);
        } else if constexpr (std::is_same_v<T, online::Position>) {
          if (ship::TJugador* nave = NaveDelMensaje(equipo, m.slot, true)) {
            PosicionLlega(*nave);
            AplicarPosicion(*nave, {m.X, m.Y, m.frameByte, m.screenXByte, m.screenYByte, m.flameWidth, tuTrama});
          }
        } else if constexpr (std::is_same_v<T, online::Chat>) {
          AplicarChat(equipo, m);
        } else if constexpr (std::is_same_v<T, online::StageResult>) {
          if (ship::TJugador* nave = NaveDelMensaje(equipo, m.slot, true)) AplicarResultado(*nave, m.result);
          if (servidor) Adjuntar(true, m, false);
        } else if constexpr (std::is_same_v<T, online::EnemyCreation>) {
          if (!servidor) AplicarCreacion(Evento(m));
        } else if constexpr (std::is_same_v<T, online::Weapons>) {
          if (ship::TJugador* nave = NaveDelMensaje(equipo, m.slot, true)) nave->ApplyWeapons(m);
          if (servidor) Adjuntar(true, m, false);
        } else if constexpr (std::is_same_v<T, online::EnemyState>) {
          AplicarEstadoEnemigo(m, tuTrama);
        } else if constexpr (std::is_same_v<T, online::Score>) {
          if (ship::TJugador* nave = NaveDelMensaje(equipo, m.slot, true)) nave->Puntos = m.Puntos;
          if (servidor) Adjuntar(true, m, false);
        } else if constexpr (std::is_same_v<T, online::Start>) {
          AplicarInicio(equipo, static_cast<std::uint64_t>(std::max<std::int64_t>(m.timeLeft, 0)));
        } else if constexpr (std::is_same_v<T, online::PlayerLeave>) {
          // The server tells everyone as it removes the ship.
          QuitarJugador(m.slot, m.reason, false);
        } else if constexpr (std::is_same_v<T, online::StageSelection>) {
          if (servidor) EnviarATodos(online::BuildMessage(m));
          AplicarSeleccion(m);
        } else if constexpr (std::is_same_v<T, online::StageMissing>) {
          if (servidor) EnviarATodos(online::BuildMessage(m));
          AplicarFaltaFase(equipo, m.slot, m.differentCopy, m.identifier);
        } else if constexpr (std::is_same_v<T, online::StageEnd>) {
          if (servidor) EnviarATodos(online::BuildMessage(m));
          AplicarFinFase();
        } else if constexpr (std::is_same_v<T, online::Version>) {
          if (!servidor) AplicarVersion(m.version, m.address);
        } else if constexpr (std::is_same_v<T, online::EnemyRequest>) {
          if (servidor) AplicarPeticionEnemigo(equipo, m.IDEnemigo);
        } else if constexpr (std::is_same_v<T, online::PlayersRequest>) {
          Enviar(equipo.ID, TramaLista());
        } else if constexpr (std::is_same_v<T, online::NameInUse>) {
          if (!servidor) AplicarNombreUsado(m.name);
        } else if constexpr (std::is_same_v<T, online::Master>) {
          if (!servidor) AplicarMaster(equipo, m.IDMaster);
        } else if constexpr (std::is_same_v<T, online::PlayersList>) {
          if (servidor) {
            EnviarATodos(TramaLista());
          } else {
            AplicarLista(m.entries);
          }
        } else {
          static_assert(kSiempreFalso<T>, "every message kind is applied");
        }
      },
      mensaje);
}

// Kind 3. The server shows the line and passes it to everyone; a client shows what the server passed
// on: a private line only where its addressee plays, in the whisper's colour.
void OnlineGame::AplicarChat(online::TBRMEquipo& equipo, const online::Chat& linea) {
  const ship::TJugador* nave = linea.slot != 0 ? NaveDeSlot(linea.slot) : nullptr;
  const bool privada = linea.text.starts_with('/');
  if (motor_.SoyServidor()) {
    if (privada) {
      MostrarPrivada(nave, linea.text);
    } else {
      ChatRemoto(nave != nullptr ? nave->Nombre : equipo.Nombre, linea.text, false);
    }
    EnviarChat(linea.slot, linea.text);
  } else if (privada) {
    MostrarPrivada(nave, linea.text);
  } else if (nave != nullptr) {
    ChatRemoto(nave->Nombre, linea.text, false);
  } else {
    Chat("CPU", linea.text);  // the server's own lines: its welcome
  }
}

// "/name text" is shown only where `name` is this machine's player, as "(sender) text".
void OnlineGame::MostrarPrivada(const ship::TJugador* remitente, const std::string& texto) {
  const ship::TJugador* local = NaveLocal();
  const std::size_t espacio = texto.find(' ');
  const std::string destinatario = texto.substr(1, espacio == std::string::npos ? std::string::npos : espacio - 1);
  if (remitente == nullptr || local == nullptr || !shell::MismoNombre(destinatario, local->Nombre)) return;
  const std::string resto = espacio == std::string::npos ? std::string() : texto.substr(espacio + 1);
  ChatRemoto(partes_->juego.Boton(8), "(" + remitente->Nombre + ") " + resto, true);
}

// What this machine knows for the checks: its role, its slot and name, the master, the live peers and
// how far a weapons message may go.
online::PolicyView OnlineGame::Vista() const {
  const Game& j = partes_->juego;
  online::PolicyView vista;
  vista.server = motor_.SoyServidor();
  vista.localId = IDEquipoPropio();
  if (const ship::TJugador* local = NaveLocal()) vista.localName = local->Nombre;
  vista.masterId = j.shell.IDMaster;
  vista.masterSetting = j.config.Master;
  vista.maxSlot = motor_.MaxEquipos();
  for (int slot = 1; slot <= std::min(vista.maxSlot, online::kMaxSlot); ++slot) {
    const online::TBRMEquipo* equipo = motor_.EquipoDesdeID(slot);
    vista.livePeer[static_cast<std::size_t>(slot)] = equipo != nullptr && equipo->ConexionActiva();
  }
  const int maxOptions = partes_->naves.World().settings.MaxOptions;
  online::WeaponLimits& l = vista.limits;
  l.NumMissile = ship::CellTop(2, maxOptions);
  l.NumNormal = ship::CellTop(3, maxOptions);
  l.NumUpLaser = ship::CellTop(4, maxOptions);
  l.NumDiagonal = ship::CellTop(5, maxOptions);
  l.NumRipple = ship::CellTop(6, maxOptions);
  l.NumLaser = ship::CellTop(7, maxOptions);
  l.NumOption = partes_->naves.World().settings.MaxOptionsTotal;
  return vista;
}

// The sender's rights first; then, on the server, each client's allowance of the messages that make
// the server answer or pass on. A client that keeps exceeding an allowance is sent away as if it left.
bool OnlineGame::Admitir(online::TBRMEquipo& equipo, online::GameMessage& mensaje) {
  const auto ahora = static_cast<std::uint32_t>(relojReal_.monotonicMs());
  const online::Sender remitente{equipo.ID, &equipo == motor_.EquipoServidor()};
  online::Admission admitido = online::AdmitMessage(std::move(mensaje), remitente, Vista());
  if (!admitido.message) {
    Descartado(equipo.ID, admitido.reason, ahora);
    return false;
  }
  if (*admitido.reason != '\0') Descartado(equipo.ID, admitido.reason, ahora);  // rewritten: told too
  mensaje = std::move(*admitido.message);
  if (!motor_.SoyServidor() || equipo.SoyLocal()) return true;
  online::PeerRateLimit* limite = nullptr;
  const char* exceso = "";
  switch (online::MessageKindOf(mensaje)) {
    case online::MessageKind::Chat:
      limite = &limiteChat_;
      exceso = "over its allowance of chat lines";
      break;
    case online::MessageKind::PlayersList:
    case online::MessageKind::PlayersRequest:
      limite = &limiteListas_;
      exceso = "over its allowance of players lists";
      break;
    case online::MessageKind::EnemyRequest:
      limite = &limitePeticiones_;
      exceso = "over its allowance of enemy requests";
      break;
    case online::MessageKind::EnemyState:
      limite = &limiteEstados_;
      exceso = "over its allowance of enemy states";
      break;
    default:
      return true;
  }
  if (limite->Allow(equipo.ID, ahora)) return true;
  Descartado(equipo.ID, exceso, ahora);
  if (limite->Abusive(equipo.ID, ahora)) motor_.DropPeer(equipo.ID, std::string("it kept going ") + exceso);
  return false;
}

void OnlineGame::Descartado(int id, std::string_view motivo, std::uint32_t ahora) {
  for (const std::string& linea : descartes_.Refused(id, motivo, ahora)) shell::AnyadirLog(linea);
}

void OnlineGame::OlvidarRemitente(int id) {
  for (const std::string& linea : descartes_.Forget(id)) shell::AnyadirLog(linea);
  for (online::PeerRateLimit* limite : {&limiteChat_, &limiteListas_, &limitePeticiones_, &limiteEstados_}) {
    limite->Forget(id);
  }
}

stage::TBRMEvento OnlineGame::Evento(const online::EnemyCreation& c) {
  stage::TBRMEvento evento;
  evento.TipoEvento = stage::teEnemigo;
  evento.TipoEnemigo = static_cast<std::int16_t>(c.TipoEnemigo);
  evento.XEnemigo = static_cast<std::int32_t>(std::lrint(c.XEnemigo));
  evento.YEnemigo = static_cast<std::int32_t>(std::lrint(c.YEnemigo));
  evento.VelocidadEnemigo = static_cast<std::int16_t>(c.VelocidadEnemigo);
  evento.ProbabilidadDisparo = static_cast<std::int16_t>(c.ProbabilidadDisparo);
  evento.Grupo = c.Grupo;
  evento.IDEnemigo = c.IDEnemigo;
  evento.IndiceJugadorSigo = static_cast<std::int16_t>(c.IndiceJugadorSigo);
  evento.DaCapsula = c.DaCapsula ? 1 : 0;
  evento.FinNivel = c.FinNivel;
  evento.ClaseEnemigo = std::string(1, c.ClaseEnemigo);
  evento.SubTipoEnemigo = std::string(1, c.SubTipoEnemigo);
  evento.Temporal1 = c.Temporal1;
  evento.Temporal2 = c.Temporal2;
  evento.ZEnemigo = c.ZEnemigo;
  evento.Parametro0 = c.Parametro0;
  evento.Parametro1 = c.Parametro1;
  evento.Parametro2 = c.Parametro2;
  return evento;
}

}  // namespace vantrix::program
