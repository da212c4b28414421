#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "hostile_client.h"
#include "online_game/game_process.h"
#include "online/control_frames.h"
#include "online/frame_codec.h"
#include "support/free_port.h"
#include "support/temp_dir.h"

// A hostile client against a game host process on 127.0.0.1: the host plays CAVERNAS with an honest
// client (both headless, fixed-step, their input from replays); the hostile one joins as a player like
// any other, then tries every way of abusing the host it has, and floods it with requests until it is
// sent away. What the host passed on, what it logged and how the honest players' game ended show that
// it refused each abuse and that the honest game went on as if nobody had tried.
namespace vantrix::online::testing {
namespace {

using namespace std::chrono_literals;
using program::testing::GameProcess;
using vantrix::testing::TempDir;

// Every line the hostile client writes carries this, so the logs show where each went.
constexpr std::string_view kMark = "HOSTIL";
constexpr int kForgedPoints = 4444400;
constexpr int kOwnPoints = 4200;
constexpr int kForgedEnemy = 61234;
constexpr int kOptionsTop = 4;  // MaxOptionsTotal in the replays' settings

std::string Byte(int value) { return std::string(1, static_cast<char>(CodificarByte(value))); }
// A small message by hand: kind, slot, payload as given (the builders would clean a hostile payload).
std::string Small(int kind, int slot, std::string_view payload) { return Byte(kind) + Byte(slot) + std::string(payload); }
std::string ChatBytes(int slot, std::string_view text) { return Small(3, slot, std::string(text) + "$$"); }
std::string Batch(int age, std::string_view messages) { return "\xF9" + Byte(age) + std::string(messages); }
std::string Marked(std::string_view text) { return std::string(kMark) + " " + std::string(text); }

// A whole line of a log, for reading one with stream iterators.
struct Line {
  std::string text;
  friend std::istream& operator>>(std::istream& in, Line& line) { return std::getline(in, line.text); }
};

// A replay at 100 ms per tick with an unhurt ship, from the lobby, with `input` its lines.
std::string Replay(int seed, const std::string& input) {
  return "vantrix-replay 1\nseed " + std::to_string(seed) +
         "\nfixed-step 100\nship Default\nsettings NumVidas=3 Invulnerable=1 MaxOptions=2 MaxOptionsTotal=" +
         std::to_string(kOptionsTop) + " AceleracionProgresiva=1 InvertirDireccion=0\ninput\n" + input;
}

struct Machine {
  Machine(int seed, const std::string& input, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--replay", folder.write("replay.txt", Replay(seed, input)).string()});
    process = std::make_unique<GameProcess>(folder.path(), arguments);
  }
  std::string Seen() const { return process->Output() + process->Log(); }
  TempDir folder;
  std::unique_ptr<GameProcess> process;
};

// The log's lines that hold every one of `texts`.
long LinesWith(const std::string& log, std::initializer_list<std::string_view> texts) {
  std::istringstream lines(log);
  return std::count_if(std::istream_iterator<Line>(lines), std::istream_iterator<Line>(), [texts](const Line& line) {
    return std::all_of(texts.begin(), texts.end(), [&line](std::string_view t) { return line.text.find(t) != line.text.npos; });
  });
}

// One item of the abuse list: the frames sent at once, and the reason the host's log gives for
// refusing them ("" where the reading itself leaves them out).
struct Attack {
  const char* item;
  std::vector<std::string> frames;
  const char* refusal;
};

template <typename Message>
std::vector<const Message*> All(const std::vector<Heard>& heard, std::size_t from = 0) {
  std::vector<const Message*> found;
  for (std::size_t i = from; i < heard.size(); ++i) {
    if (const auto* m = std::get_if<Message>(&heard[i].message)) found.push_back(m);
  }
  return found;
}

bool HasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

class HostileClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("VANTRIX_PROGRAM_DIR") == nullptr) GTEST_SKIP() << "no program folder";
  }
  const int port = vantrix::testing::FreePort();
};

TEST_F(HostileClientTest, EveryAbuseIsRefusedAndTheHonestGameGoesOn) {
  const std::string address = "127.0.0.1:" + std::to_string(port);
  // The two meet in the lobby; at ticks 1000 and 1060 (five seconds in, time enough for a slow start of
  // the honest client) the host chooses the selector's first stage, CAVERNAS, and starts it for both.
  // Its clock runs out about tick 5300 of the host's; the honest client ends some 600 ticks later, the
  // host some 1100 after that, so each process may run a good deal faster than the other on a loaded
  // machine (at most twenty times real time: 35 s for the host).
  Machine host(1, "0 none\n1000 fire\n1002 none\n1060 fire\n",
               {"--create", std::to_string(port), "--name", "anfitrion", "--frames", "7000"});
  ASSERT_TRUE(host.process->Started());
  ASSERT_TRUE(program::testing::EsperarPuerto(port, 60s)) << host.Seen();
  Machine honest(2, "0 fire\n", {"--join", address, "--name", "cliente", "--frames", "5900"});
  ASSERT_TRUE(honest.process->Started());

  // The hostile client joins too, announcing a ship whose flag and skin are not plain names of the
  // game's folders, and waits until the stage has started with the honest client in the game.
  HostileClient hostile;
  ASSERT_TRUE(hostile.Join(port, "hostil", 60s)) << host.Seen();
  const int me = hostile.Id();
  hostile.Send(Small(1, me, "hostil/..1../../../Naves/Default"));
  const auto playing = [&] {
    return hostile.IdOf("cliente") != 0 && !All<Start>(hostile.HeardSoFar()).empty();
  };
  for (int i = 0; i < 1200 && !playing(); ++i) hostile.Pump(50ms);
  ASSERT_TRUE(playing()) << host.Seen() << honest.Seen();
  hostile.Pump(1000ms);
  const int other = hostile.IdOf("cliente");
  const int server = hostile.IdOf("anfitrion");
  // An enemy the host made, live now, for the attacks on enemy values.
  const auto made = All<EnemyCreation>(hostile.HeardSoFar());
  const int liveEnemy = made.empty() ? 1 : made.back()->IDEnemigo;
  const std::size_t before = hostile.HeardSoFar().size();

  Weapons overMax{me, 249, 249, 249, 249, 249, 249, 249, 249, 0};
  Weapons forgedWeapons = overMax;
  forgedWeapons.slot = other;
  Position killed{other, 300, 200, 32, 10, 10, 1};
  Position ownAtOnce{me, 400, 240, 0, 10, 10, 1};
  EnemyCreation forgedEnemy;
  forgedEnemy.slot = me;
  forgedEnemy.IDEnemigo = kForgedEnemy;
  EnemyCreation liveAgain = forgedEnemy;
  liveAgain.IDEnemigo = liveEnemy;
  std::string badClass = BuildMessage(forgedEnemy);
  badClass[11] = static_cast<char>(CodificarByte(40));  // the class byte: past 'M'
  std::string bigList = Byte(113) + Byte(5) + "anfitrion/es1Default$" + Byte(1) + "intruso/es1Default$";
  for (int id = 9; id < 40; ++id) bigList += Byte(id) + "intruso" + std::to_string(id) + "/es1Default$";
  const std::string span = "\x80\x80\xFA";
  const auto selection = [&](std::string_view identifier) { return Byte(103) + "0000" + Byte(1) + Byte(0) + span + std::string(identifier); };

  const std::vector<Attack> attacks = {
      {"moves another player", {BuildMessage(Position{other, 50, 50, 0, 0, 0, 1}), BuildMessage(Position{server, 50, 50, 0, 0, 0, 1})},
       "a client's message about another slot"},
      {"kills another player", {BuildMessage(killed)}, "a client's message about another slot"},
      {"hides another player", {BuildMessage(StageResult{other, 'A'})}, "a client's message about another slot"},
      {"scores as another player", {BuildMessage(Score{other, kForgedPoints}), BuildMessage(forgedWeapons)},
       "a client's message about another slot"},
      {"announces for another slot", {BuildMessage(Announcement{other, {"impostor", "es", true, "Default"}})},
       "a client's message about another slot"},
      {"says another lacks the stage", {BuildMessage(StageMissing{other, false, "CAVERNAS"})},
       "a client's message about another slot"},
      {"chats as another player", {ChatBytes(other, Marked("as cliente"))}, "chat relayed with the sender's slot"},
      {"chats as the system", {ChatBytes(0, Marked("as cpu"))}, "chat relayed with the sender's slot"},
      {"starts the stage", {BuildMessage(Start{60000})}, "start or stage selection from a client that is not the master"},
      {"selects a stage, or a new game", {BuildMessage(StageSelection{"0000", 0, false, 60000, "CAVERNAS"})},
       "start or stage selection from a client that is not the master"},
      {"makes itself master", {BuildMessage(Master{me})}, "a host-only message from a client"},
      {"sends another version", {BuildMessage(Version{62, "10.0.0.1"})}, "a host-only message from a client"},
      {"says the host's name is in use", {BuildMessage(NameInUse{"anfitrion"})}, "a host-only message from a client"},
      {"creates an enemy", {BuildMessage(forgedEnemy)}, "a host-only message from a client"},
      {"creates an enemy on a live ID", {BuildMessage(liveAgain)}, "a host-only message from a client"},
      {"creates an enemy of no class", {badClass}, ""},
      {"removes another's ship", {BuildMessage(PlayerLeave{other, '1'}), BuildLeave(other)},
       "a client's leave for another live player"},
      {"removes any ship (slot 0)", {BuildMessage(PlayerLeave{0, '1'})}, "a client's leave for any ship"},
      {"announces a second ship", {BuildMessage(Announcement{me, {"segunda", "es", true, "Default"}})}, ""},
      {"sends an oversize players list that re-slots the host's ship", {bigList},
       "a client's players list only asks for the list"},
      {"talks about slots outside the table",
       {BuildMessage(Position{9, 50, 50, 0, 0, 0, 1}), BuildMessage(Score{200, kForgedPoints})}, "a slot outside the table"},
      {"sends weapons over the bar's tops", {BuildMessage(overMax)}, ""},
      {"sends enemy values past their ranges", {BuildMessage(EnemyState{me, 300, 200, 31, 0, liveEnemy, 249, 249})}, ""},
      {"moves with a time of zero or below", {BuildMessage(ownAtOnce), Batch(0, BuildMessage(ownAtOnce))}, ""},
      {"ends a chat line with $ inside a batch",
       {Batch(30, ChatBytes(me, Marked("dollar$")) + BuildMessage(Score{me, kOwnPoints}))}, ""},
      {"chats control characters", {ChatBytes(me, Marked("ctl\x01\x07\x1b[31m end"))}, ""},
      {"chats a format", {ChatBytes(me, Marked("pct %d %s %n %x"))}, ""},
      {"chats an over-long line", {ChatBytes(me, Marked("long " + std::string(1000, 'x')))}, ""},
      {"selects stages by path and bad characters", {selection("../../etc/passwd"), selection("CAV\x01RNAS")}, ""},
      {"says it lacks a stage by path", {Byte(104) + Byte(me) + "0../../x"}, ""},
  };
  for (const Attack& attack : attacks) {
    for (const std::string& frame : attack.frames) hostile.Send(frame);
    hostile.Pump(80ms);
  }
  // A flood of lines: the host passes on no more than its allowance.
  for (int i = 0; i < 30; ++i) hostile.Send(ChatBytes(me, Marked("flood " + std::to_string(i))));
  hostile.Pump(1500ms);
  hostile.Send(BuildMessage(PlayersRequest{}));
  hostile.Pump(1500ms);
  ASSERT_TRUE(hostile.Connected()) << "nothing so far exceeded an allowance for long";
  const std::size_t flood = hostile.HeardSoFar().size();

  // Requests that make the host answer or pass on, without end: the host sends the client away.
  const auto floodStart = std::chrono::steady_clock::now();
  std::string states;
  for (int i = 0; i < 200; ++i) states += BuildMessage(EnemyState{me, 300, 200, 1, 0, 62400, 0, 0});
  while (hostile.Connected() && std::chrono::steady_clock::now() - floodStart < 20s) {
    hostile.Send(BuildMessage(PlayersRequest{}));
    hostile.Send(BuildMessage(PlayersList{}));
    hostile.Send(BuildMessage(EnemyRequest{liveEnemy}));
    hostile.Send(BuildMessage(EnemyRequest{liveEnemy}));
    hostile.Send(Batch(30, states));
    hostile.Pump(40ms);
  }
  const auto floodSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - floodStart).count();
  const bool dropped = !hostile.Connected();
  const std::vector<int> gone = hostile.Gone();
  const std::vector<Heard> heard = hostile.HeardSoFar();
  hostile.Stop();

  const int honestCode = honest.process->Wait(240s);
  const int hostCode = host.process->Wait(120s);
  ASSERT_EQ(hostCode, 0) << host.Seen();
  ASSERT_EQ(honestCode, 0) << honest.Seen();
  const std::string hostLog = host.process->Log();
  const std::string honestLog = honest.process->Log();

  // The host refused each abuse, in its log.
  for (const Attack& attack : attacks) {
    if (*attack.refusal == 0) continue;
    EXPECT_GE(LinesWith(hostLog, {"del equipo " + std::to_string(me) + ": " + attack.refusal}), 1) << attack.item;
  }
  EXPECT_EQ(LinesWith(hostLog, {"ignored leave of team " + std::to_string(other)}), 1) << "the engine's own leave";

  // Nothing it passed on carries a forged value: no one else's score, weapons, end or removal, no enemy,
  // master, version or stage of the hostile client's making; its own weapons clamped.
  for (const Score* score : All<Score>(heard, before)) {
    EXPECT_NE(score->Puntos, kForgedPoints) << score->slot;
  }
  const auto scores = All<Score>(heard, before);
  EXPECT_TRUE(std::any_of(scores.begin(), scores.end(), [&](const Score* s) { return s->slot == me && s->Puntos == kOwnPoints; }))
      << "the score after a chat line ending in $ was read from the same batch";
  bool ownWeapons = false;
  for (const Weapons* w : All<Weapons>(heard, before)) {
    EXPECT_LE(w->NumOption, kOptionsTop) << w->slot;
    EXPECT_LE(w->shieldByte, 20) << w->slot;
    ownWeapons = ownWeapons || w->slot == me;
  }
  EXPECT_TRUE(ownWeapons) << "its own weapons were passed on, clamped";
  for (const StageResult* r : All<StageResult>(heard, before)) EXPECT_FALSE(r->slot == other && r->result == 'A');
  for (const PlayerLeave* l : All<PlayerLeave>(heard, before)) EXPECT_EQ(l->slot, me) << "nobody else was removed";
  EXPECT_EQ(gone, std::vector<int>{}) << "nobody left the game while the hostile client was in it";
  for (const EnemyCreation* e : All<EnemyCreation>(heard, before)) EXPECT_NE(e->IDEnemigo, kForgedEnemy);
  for (const Master* m : All<Master>(heard, before)) EXPECT_NE(m->IDMaster, me);
  for (const StageSelection* s : All<StageSelection>(heard, before)) {
    EXPECT_TRUE(s->identifier == "CAVERNAS" && s->level != 0) << "the stage was never changed: " << s->identifier;
  }
  EXPECT_TRUE(All<StageMissing>(heard, before).empty());
  EXPECT_TRUE(All<Version>(heard, before).empty());

  // The players lists: at most the game's slots, the host's ship in its slot, one ship for the hostile
  // client, with the default flag for one that is not among the game's.
  const auto lists = All<PlayersList>(heard, before);
  ASSERT_FALSE(lists.empty());
  for (const PlayersList* list : lists) {
    EXPECT_LE(list->entries.size(), 3u);
    for (const PlayerEntry& entry : list->entries) {
      EXPECT_TRUE(entry.player.Nombre == "anfitrion" || entry.player.Nombre == "cliente" || entry.player.Nombre == "hostil")
          << entry.player.Nombre;
      if (entry.player.Nombre == "anfitrion") {
        EXPECT_EQ(entry.id, server);
      } else if (entry.player.Nombre == "cliente") {
        EXPECT_EQ(entry.id, other);
      } else if (entry.player.Nombre == "hostil") {
        EXPECT_EQ(entry.player.Pais, "es");
      }
      EXPECT_EQ(entry.player.Nave.find('/'), std::string::npos);
    }
  }
  EXPECT_EQ(lists.back()->entries.size(), 3u) << "nobody was removed";

  // Chat: every line of the hostile client went out under its own slot, cleaned and bounded, and a
  // burst was cut to the allowance.
  int floodLines = 0;
  for (const Chat* chat : All<Chat>(heard, before)) {
    if (chat->text.find(kMark) == std::string::npos) continue;
    EXPECT_EQ(chat->slot, me) << chat->text;
    EXPECT_FALSE(HasControl(chat->text)) << chat->text;
    EXPECT_EQ(chat->text.find('$'), std::string::npos) << chat->text;
    EXPECT_LE(chat->text.size(), 200u);
    floodLines += chat->text.find("flood") != std::string::npos ? 1 : 0;
  }
  EXPECT_LE(floodLines, 7);
  for (const std::string* log : {&hostLog, &honestLog}) {
    for (const char* who : {"CPU", "anfitrion", "cliente"}) {
      EXPECT_EQ(LinesWith(*log, {std::string("[CHAT] ") + who + ": ", kMark}), 0) << who;
    }
  }
  EXPECT_GE(LinesWith(hostLog, {"[CHAT] hostil: ", Marked("pct %d %s %n %x")}), 1) << "a format is shown as written";

  // The flood: answers within the allowances, then the client was sent away.
  ASSERT_TRUE(dropped) << "still connected after " << floodSeconds << " s of flooding";
  EXPECT_GE(floodSeconds, 4.5) << "sent away only for keeping on";
  EXPECT_LE(All<PlayersList>(heard, flood).size(), static_cast<std::size_t>(floodSeconds) + 3);
  const auto answers = All<EnemyCreation>(heard, flood);
  EXPECT_LE(std::count_if(answers.begin(), answers.end(), [&](const EnemyCreation* e) { return e->IDEnemigo == liveEnemy; }),
            static_cast<long>(4 * floodSeconds) + 9);
  EXPECT_EQ(LinesWith(hostLog, {"[ONLINE] dropped remote team \"hostil\"", "over its allowance"}), 1) << hostLog;
  // Thousands of refusals, a few lines.
  EXPECT_LE(LinesWith(hostLog, {"descartado"}), 80) << hostLog;

  // The honest game went on: the host and the honest client played CAVERNAS to the same end on the
  // host's clock, back in the lobby with the summary; the honest client ended with the host's ship and
  // its own. The hostile client came and went as a player who left.
  const std::string end = host.process->Report("stage_end");
  EXPECT_NE(end, "efnNada") << host.Seen();
  for (const Machine* m : {&host, &honest}) {
    EXPECT_EQ(m->process->Report("chosen"), "CAVERNAS") << m->Seen();
    EXPECT_EQ(m->process->Report("stage_end"), end) << m->Seen();
    EXPECT_EQ(m->process->Report("summary"), end) << m->Seen();
    EXPECT_EQ(m->process->Report("state"), "ejChat") << m->Seen();
  }
  // Each saw the other play (and the hostile client's own moves, which the host passes on).
  for (const Machine* m : {&host, &honest}) EXPECT_GE(std::stoi("0" + m->process->Report("remote_seen")), 1) << m->Seen();
  EXPECT_EQ(honest.process->Report("players"), "2") << honest.Seen();
  EXPECT_EQ(LinesWith(hostLog, {"[CHAT] CPU: ", " hostil "}), 2) << hostLog;
}

}  // namespace
}  // namespace vantrix::online::testing
