// Writes Tarnwick's sample data: the tables, map pictures and map mob lists, in CP932 with CR LF.
//
//   make_sample <folder>                the small bundled sample (committed under sample/data),
//                                       clean data a player can start from
//   make_sample --with-faults <folder>  the same sample with four faults the end-to-end tests
//                                       rely on: a map without a picture (bandit_camp), a map
//                                       without a mob list (old_harbor), and in
//                                       dat/hollow_crypt.txt a blank line and a monster
//                                       MobTable.ini lacks
//   make_sample <folder> <factor>       a dataset of about factor x the real data (320 maps with
//                                       5-30 names each, 8,000 mobs, 8,000 item lines), for
//                                       benchmarks
//
// Everything is generated from fixed seeds, so the same arguments always give the same bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/Tables.h"
#include "system/Encoding.h"

namespace fs = std::filesystem;

namespace {

struct Random {
  std::uint64_t state;
  std::uint32_t Next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state >> 33);
  }
  int Range(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo + 1));
  }
};

// Writes UTF-8 source lines as CP932 text with CR LF ends.
void WriteText(const fs::path& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines)
    bytes += Utf8ToCp932(line) + "\r\n";
  std::ofstream(path, std::ios::binary) << bytes;
}

void Put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A 24-bit bottom-up BMP: terrain shades, a grid every 32 px and a winding road, seeded per map.
void WriteBitmap(const fs::path& path, int w, int h, std::uint32_t seed) {
  const int row = (w * 3 + 3) / 4 * 4;
  std::string s = "BM";
  Put32(s, static_cast<std::uint32_t>(54 + row * h));
  Put32(s, 0);
  Put32(s, 54);
  Put32(s, 40);
  Put32(s, static_cast<std::uint32_t>(w));
  Put32(s, static_cast<std::uint32_t>(h));
  Put16(s, 1);
  Put16(s, 24);
  Put32(s, 0);
  Put32(s, static_cast<std::uint32_t>(row * h));
  Put32(s, 2835);
  Put32(s, 2835);
  Put32(s, 0);
  Put32(s, 0);
  const int base_r = 60 + static_cast<int>(seed % 90),
            base_g = 90 + static_cast<int>(seed / 7 % 100),
            base_b = 50 + static_cast<int>(seed / 13 % 80);
  for (int y = h - 1; y >= 0; --y) {
    std::string line;
    for (int x = 0; x < w; ++x) {
      const int road_y = h / 2 + static_cast<int>((h / 4) * ((x * 7 + seed) % 100 < 50 ? 1 : -1) *
                                                  ((x % 97) / 97.0));
      const bool road = std::abs(y - road_y) < 4;
      const bool grid = x % 32 == 0 || y % 32 == 0;
      const int shade = ((x / 16 + y / 16 + static_cast<int>(seed)) % 3) * 12;
      int r = base_r + shade, g = base_g + shade, b = base_b + shade;
      if (grid) r = g = b = 40;
      if (road) r = 200, g = 180, b = 120;
      line += static_cast<char>(b);
      line += static_cast<char>(g);
      line += static_cast<char>(r);
    }
    line.resize(static_cast<std::size_t>(row), '\0');
    s += line;
  }
  std::ofstream(path, std::ios::binary) << s;
}

// One mob line: name, race, size, element, Lv, HP, Base, Job, class, ranged, VIT, AGI, INT,
// DEX, LUK, ATK, ATK spread, DEF, MDEF.
struct Mob {
  std::string name, race, size, element;
  int lv, hp, base, job;
  std::string cls, ranged;
  int vit, agi, intel, dex, luk, atk, spread, def, mdef;
};

std::string MobLine(const Mob& m) {
  auto n = [](int v) { return std::to_string(v); };
  return m.name + "\t" + m.race + "\t" + m.size + "\t" + m.element + "\t" + n(m.lv) + "\t" +
         n(m.hp) + "\t" + n(m.base) + "\t" + n(m.job) + "\t" + m.cls + "\t" + m.ranged + "\t" +
         n(m.vit) + "\t" + n(m.agi) + "\t" + n(m.intel) + "\t" + n(m.dex) + "\t" + n(m.luk) + "\t" +
         n(m.atk) + "\t" + n(m.spread) + "\t" + n(m.def) + "\t" + n(m.mdef);
}

const std::vector<std::string> kRaces = {"無形", "不死", "動物", "植物", "昆虫",
                                         "魚貝", "悪魔", "人間", "天使", "竜族"};
const std::vector<std::string> kSizes = {"小", "中", "大"};
const std::vector<std::string> kElements = {"無", "水", "地", "火", "風",
                                            "毒", "聖", "闇", "念", "死"};

Mob MakeMob(Random& rnd, const std::string& name, const std::string& race, const std::string& size,
            const std::string& element, const std::string& cls, const std::string& ranged) {
  Mob m{name, race, size, element, 0, 0, 0, 0, cls, ranged, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  m.lv = rnd.Range(1, 99);
  const int boss = cls == "1" ? 30 : 1;
  m.hp = rnd.Range(20, 400) * m.lv / 4 * boss + 10;
  m.base = m.hp / rnd.Range(3, 8) + 1;
  m.job = m.base * rnd.Range(6, 12) / 10;
  m.vit = rnd.Range(0, m.lv);
  m.agi = rnd.Range(0, m.lv + 20);
  m.intel = rnd.Range(0, m.lv);
  m.dex = rnd.Range(0, m.lv + 30);
  m.luk = rnd.Range(0, m.lv);
  m.atk = rnd.Range(5, 30) * (m.lv / 5 + 1);
  m.spread = rnd.Range(2, 60);
  m.def = rnd.Range(0, 60);
  m.mdef = rnd.Range(0, 50);
  return m;
}

const std::vector<std::string> kItems = {
    "ぷるぷるゼリー", "小さな牙",   "乾いた木の枝", "青い鱗",     "古びた鎧の欠片",
    "魔力の結晶",     "苔むした石", "銀の羽根",     "赤いハーブ", "黄色いハーブ",
    "獣の毛皮",       "硬い甲殻",   "光る砂",       "黒い布切れ", "錆びた短剣"};

void WriteSmallSample(const fs::path& out, bool with_faults) {
  Random rnd{20261217};
  // clang-format off
  struct MobSeed { const char* name; const char* race; const char* size; const char* element; const char* cls; const char* ranged; };
  const MobSeed mob_seeds[] = {
    {"ミルポム", "植物", "小", "水1", "0", "0"},  {"グリンポム", "植物", "小", "水1", "0", "0"},
    {"ホリポム", "植物", "小", "水2", "0", "0"},  {"ルルラビ", "動物", "小", "地1", "0", "0"},
    {"ハネウサギ", "動物", "小", "地1", "0", "0"}, {"モコイタチ", "動物", "小", "地1", "0", "0"},
    {"イシツブテ", "無形", "中", "地2", "0", "0"}, {"コケゴーレム", "無形", "大", "地3", "1", "0"},
    {"アオカブト", "昆虫", "小", "地1", "0", "0"}, {"ハガネアリ", "昆虫", "小", "地1", "0", "0"},
    {"ミツバチドローン", "昆虫", "小", "風1", "0", "1"}, {"クイーンビー", "昆虫", "中", "風2", "1", "1"},
    {"シズクガニ", "魚貝", "小", "水1", "0", "0"}, {"アワフグ", "魚貝", "小", "水1", "0", "1"},
    {"ウズシオ貝", "魚貝", "中", "水2", "0", "0"}, {"フカミノヌシ", "魚貝", "大", "水3", "1", "0"},
    {"ヒトダマ", "不死", "小", "念1", "0", "0"}, {"ホネヘイ", "不死", "中", "死1", "0", "0"},
    {"ユウレイ弓兵", "不死", "中", "死2", "0", "1"}, {"カゲノオウ", "不死", "大", "闇4", "1", "1"},
    {"ヒノコ", "無形", "小", "火1", "0", "0"}, {"マグマスライム", "無形", "中", "火2", "0", "0"},
    {"エンバードラコ", "竜族", "大", "火3", "1", "0"}, {"コドラ", "竜族", "小", "火1", "0", "0"},
    {"ツムジ", "無形", "小", "風1", "0", "0"}, {"カザキリ", "悪魔", "中", "風2", "0", "1"},
    {"ヤミコウモリ", "動物", "小", "闇1", "0", "0"}, {"ヨルノマジョ", "人間", "中", "闇2", "0", "1"},
    {"サンゾク", "人間", "中", "無1", "0", "0"}, {"サンゾク弓手", "人間", "中", "無1", "0", "1"},
    {"テンシノハネ", "天使", "小", "聖1", "0", "0"}, {"セイキシ", "天使", "中", "聖2", "1", "0"},
    {"ドクキノコ", "植物", "小", "毒1", "5", "0"}, {"ヒカリゴケ", "植物", "小", "地1", "5", "0"},
    {"マンドラ", "植物", "中", "地3", "5", "1"}, {"トゲサボテン", "植物", "中", "地1", "5", "0"},
    {"シニガミ", "悪魔", "中", "死1", "0", "0"}, {"ネンリキダマ", "無形", "小", "念2", "0", "0"},
    {"ポイズンリザード", "動物", "中", "毒2", "0", "0"}, {"ゴーストシップ", "不死", "大", "死3", "1", "1"},
  };
  // clang-format on
  std::vector<std::string> mob_lines = {
      ";name\trace\tsize\telement\tLv\tHP\tBase\tJob\tclass\tranged\tVIT\tAGI\tINT\tDEX\tLUK\tATK\t"
      "ATK+\tDEF\tMDEF"};
  std::vector<std::string> item_lines;
  int n = 0;
  for (const MobSeed& s : mob_seeds) {
    const Mob m = MakeMob(rnd, s.name, s.race, s.size, s.element, s.cls, s.ranged);
    mob_lines.push_back(MobLine(m));
    if (++n % 9 == 0) continue;  // a few mobs drop nothing
    std::string line = s.name;
    const int drops = rnd.Range(1, 4);
    for (int d = 0; d < drops; ++d)
      line += "\t" + kItems[static_cast<std::size_t>(rnd.Range(0, 14))];
    if (n % 2 == 0) line += "\t" + std::string(s.name) + "カード";
    item_lines.push_back(line);
  }
  WriteText(out / kMobTableFile, mob_lines);
  WriteText(out / kItemTableFile, item_lines);

  struct MapSpec {
    const char* key;
    const char* title;
    int w, h;
    bool picture, list;
    std::vector<std::string> mobs;
  };
  const std::vector<MapSpec> maps = {
      {"tarn_field01",
       "タルン平原 北",
       256,
       256,
       true,
       true,
       {"ミルポム", "グリンポム", "ルルラビ", "ハネウサギ", "ドクキノコ"}},
      {"tarn_field02",
       "タルン平原 南",
       256,
       192,
       true,
       true,
       {"ミルポム", "グリンポム", "ホリポム", "ヒカリゴケ"}},
      {"mistwood01",
       "霧の森 入口",
       192,
       256,
       true,
       true,
       {"ルルラビ", "ハネウサギ", "モコイタチ", "ヤミコウモリ", "マンドラ"}},
      {"mistwood02",
       "霧の森 奥地",
       200,
       200,
       true,
       true,
       {"アオカブト", "ハガネアリ", "ミツバチドローン", "クイーンビー", "トゲサボテン"}},
      {"tidepool",
       "潮だまりの浜",
       320,
       160,
       true,
       true,
       {"シズクガニ", "アワフグ", "ウズシオ貝", "フカミノヌシ"}},
      {"ember_cave01",
       "残り火の洞窟 1層",
       240,
       180,
       true,
       true,
       {"ヒノコ", "マグマスライム", "コドラ"}},
      {"ember_cave02",
       "残り火の洞窟 2層",
       180,
       240,
       true,
       true,
       {"マグマスライム", "コドラ", "エンバードラコ", "ヒノコ"}},
      {"hollow_crypt", "うつろの墓所", 224, 224, true, true,
       with_faults
           ? std::vector<std::string>{"ヒトダマ", "ホネヘイ", "ユウレイ弓兵", "", "カゲノオウ",
                                      "ナゾノカゲ"}
           : std::vector<std::string>{"ヒトダマ", "ホネヘイ", "ユウレイ弓兵", "カゲノオウ"}},
      {"windpass", "風切り峠", 280, 140, true, true, {"ツムジ", "カザキリ", "ミツバチドローン"}},
      {"bandit_camp",
       "山賊のねぐら",
       320,
       320,
       !with_faults,
       true,
       {"サンゾク", "サンゾク弓手", "サンゾク"}},
      {"sky_chapel", "天空の礼拝堂", 150, 225, true, true, {"テンシノハネ", "セイキシ"}},
      {"old_harbor",
       "旧港 沈没船",
       250,
       150,
       true,
       !with_faults,
       {"ゴーストシップ", "シズクガニ", "アワフグ", "ユウレイ弓兵", "ホネヘイ"}},
  };
  std::vector<std::string> map_lines;
  fs::create_directories(out / "map");
  fs::create_directories(out / "dat");
  std::uint32_t seed = 1;
  for (const MapSpec& m : maps) {
    map_lines.push_back(std::string(m.key) + "=" + m.title);
    if (m.picture) WriteBitmap(out / "map" / (std::string(m.key) + ".bmp"), m.w, m.h, seed);
    if (m.list) WriteText(out / "dat" / (std::string(m.key) + ".txt"), m.mobs);
    seed += 37;
  }
  WriteText(out / kMapTableFile, map_lines);
}

// About factor x of the real data's shape: 320 maps with 5-30 names each, a MobTable of 8,000
// mobs and an ItemTable line for each. Most names on a map are the common field mobs that stand
// on many maps; the rest come from a run of mobs near the map's own place in the table, so
// neighbouring maps share them too and searches find maps of one race or element.
void WriteScaled(const fs::path& out, int factor) {
  Random rnd{static_cast<std::uint64_t>(factor) * 7919 + 1};
  const std::vector<std::string> kana = {"ア", "カ", "サ", "タ", "ナ", "ハ", "マ",
                                         "ヤ", "ラ", "ワ", "ガ", "ザ", "ダ", "バ",
                                         "パ", "キ", "シ", "チ", "ニ", "ミ"};
  const int mobs = 8000 * factor, maps = 320 * factor, common = 600 * factor;
  std::vector<std::string> names;
  std::vector<std::string> mob_lines = {";generated mob table"};
  std::vector<std::string> item_lines;
  for (int i = 0; i < mobs; ++i) {
    std::string name = kana[static_cast<std::size_t>(i % 20)] +
                       kana[static_cast<std::size_t>(i / 20 % 20)] +
                       kana[static_cast<std::size_t>(i / 400 % 20)] + std::to_string(i);
    const std::string cls = i % 23 == 0 ? "1" : i % 17 == 0 ? "5" : "0";
    // Runs of ten mobs share a race and an element, as the mobs of one region do.
    const int region = i / 10;
    const Mob m = MakeMob(
        rnd, name, kRaces[static_cast<std::size_t>((region * 7 + rnd.Range(0, 1)) % 10)],
        kSizes[static_cast<std::size_t>(rnd.Range(0, 2))],
        kElements[static_cast<std::size_t>(region * 3 % 10)] + std::to_string(rnd.Range(1, 4)), cls,
        i % 5 == 0 ? "1" : "0");
    mob_lines.push_back(MobLine(m));
    std::string line = name;
    for (int d = rnd.Range(1, 6); d > 0; --d)
      line += "\t" + kItems[static_cast<std::size_t>(rnd.Range(0, 14))];
    if (i % 3 == 0) line += "\t" + name + "カード";
    item_lines.push_back(line);
    names.push_back(name);
  }
  std::vector<std::string> map_lines;
  fs::create_directories(out / "map");
  fs::create_directories(out / "dat");
  for (int i = 0; i < maps; ++i) {
    const std::string key = "gen_map" + std::to_string(i);
    map_lines.push_back(key + "=生成マップ" + std::to_string(i));
    std::vector<std::string> list;
    const int place = rnd.Range(0, mobs - 10);
    const int local_share = rnd.Range(0, 3);  // out of 10: the rest are common field mobs
    for (int k = rnd.Range(5, 30); k > 0; --k) {
      if (rnd.Range(0, 9) < local_share) {
        list.push_back(names[static_cast<std::size_t>(place + rnd.Range(0, 9))]);
      } else {
        // Common mobs by popularity: the first ones stand on the most maps.
        const int r = rnd.Range(0, 999);
        list.push_back(names[static_cast<std::size_t>(r * r / 1000 * common / 1000)]);
      }
    }
    WriteText(out / "dat" / (key + ".txt"), list);
    if (i < 50) WriteBitmap(out / "map" / (key + ".bmp"), 64, 48, static_cast<std::uint32_t>(i));
  }
  WriteText(out / kMapTableFile, map_lines);
  WriteText(out / kMobTableFile, mob_lines);
  WriteText(out / kItemTableFile, item_lines);
}

}  // namespace

int main(int argc, char** argv) {
  const bool with_faults = argc == 3 && std::string(argv[1]) == "--with-faults";
  if (argc < 2 || argc > 3 || (argc == 2 && argv[1][0] == '-')) {
    std::fprintf(stderr,
                 "usage: make_sample [--with-faults] <folder> | make_sample <folder> <factor>\n");
    return 2;
  }
  const fs::path out = argv[with_faults ? 2 : 1];
  fs::create_directories(out);
  if (argc == 2 || with_faults) {
    WriteSmallSample(out, with_faults);
  } else {
    const int factor = std::atoi(argv[2]);
    if (factor < 1) {
      std::fprintf(stderr, "make_sample: the factor must be a whole number of 1 or more\n");
      return 2;
    }
    WriteScaled(out, factor);
  }
  return 0;
}
