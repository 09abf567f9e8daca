// Whole pages of the 3D window held by their hashes: every plot style with and without back
// shadow, the wireframe, at every resolution and at the smallest and a large grid. Any change
// to the painter, the primitives or the overlays that moves a single pixel shows up here; a
// page that moved is written beside the test's output as a bitmap, named in the failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/shared_pool.h"
#include "plotter/export/picture_file.h"
#include "plotter/scene/surface_picture.h"
#include "render_fixture.h"
#include "tests/tools/files.h"

namespace plotter {
namespace {

// FNV-1a over the draw page, row by row.
std::uint64_t page_hash() {
  // The 64-bit offset basis that FNV-1a starts from. Another start value would change each hash in
  // PAGE_CASES, so it is fixed together with the table, as are the prime and the scan order below.
  std::uint64_t hash = 14695981039346656037ull;
  // Rows outside, columns inside: the hash depends on the order in which pixels are fed in, so
  // swapping the loops would move the hashes although the page stayed the same. The size is read
  // from the open mode, and is not itself mixed into the hash.
  for (int y = 0; y < gfx_screen_height(); ++y)
    for (int x = 0; x < gfx_screen_width(); ++x) {
      // A pixel goes in as one whole value. The kit takes 16-bit coordinates, hence the casts from
      // the int counters.
      hash ^= gfx_read_pixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
      // Exclusive-or first, multiply second is what makes this FNV-1a; the other order is plain
      // FNV-1 and gives other values. The product wraps modulo 2^64, which is well defined because
      // the type is unsigned.
      hash *= 1099511628211ull;
    }
  return hash;
}

// The page as the window draws it, without the formula panel.
void draw_picture(testing::PlotState& state, const engine::CompiledTree& function) {
  // Set before each picture because open_window puts the default settings back. The value stays in
  // the state after the call.
  state.settings.onScreenFunction = 0;
  // The frame is built anew from the state for each picture, so whatever take_look wrote just
  // before is what gets drawn.
  draw_surface_picture(state.frame(), function, typeset::OutputBox{});
}

// One row of settings that every_look lists, take_look applies and look_name turns into text.
// Keeping the three together lets a plain index stand for a look in the hash table and in the page
// lists.
struct Look {
  // 0 draws the wireframe; every_look uses 1 for all the numbered styles.
  std::int16_t hide;
  // 0 to 7 when hide is 1. The two wireframe looks also carry 0 here, so style 0 alone does not
  // tell which kind of look it is; hide does.
  std::int16_t style;
  std::uint8_t shadow;
};

// Used in failure texts and in bitmap file names, so it holds letters and digits only. For example
// {1, 3, 1} gives "style3shadow" and {1, 3, 0} gives "style3".
std::string look_name(const Look& look) {
  return look.hide == 0 ? "wireframe" : "style" + std::to_string(look.style) + (look.shadow ? "shadow" : "");
}

// The looks in the order of the expected hashes: the wireframe (hide 0) without and with
// shadow, then styles 0 to 7, each without and with shadow.
std::vector<Look> every_look() {
  // Eighteen entries come out: nine values of the style counter, two shadows each. The position is
  // part of the contract with PAGE_CASES, so a look added or moved here means the hash lists must
  // change in the same way.
  std::vector<Look> looks;
  // The counter's -1 stands for the wireframe and never reaches the settings: it is stored as hide
  // 0, style 0. A style s lands at index 2 * (s + 1) + shadow, so style 3 with shadow is entry 2 *
  // 4 + 1 = 9, the tenth hash of a case.
  for (int style = -1; style <= 7; ++style)
    for (std::uint8_t shadow : {0, 1})
      looks.push_back({static_cast<std::int16_t>(style < 0 ? 0 : 1), static_cast<std::int16_t>(style < 0 ? 0 : style), shadow});
  return looks;
}

// Writes these three fields and leaves the rest, so the grid and the mode set up by the test stay
// in force from one look to the next.
void take_look(PlotSettings& settings, const Look& look) {
  settings.hide = look.hide;
  settings.style = look.style;
  settings.shadow = look.shadow;
}

// The draw page as a bitmap in the test's output, for a look at a page whose hash moved.
std::string written_page(const std::string& name) {
  // A relative path, so the folder appears under the directory the test is run from. Creating it
  // again when it already exists is no error.
  const std::filesystem::path folder = "page_hash_pages";
  std::filesystem::create_directories(folder);
  // Made absolute so that the path in the failure text can be opened from anywhere, whatever the
  // working directory of the run was.
  const std::filesystem::path path = std::filesystem::absolute(folder / (name + ".bmp"));
  std::vector<std::uint8_t> bytes;
  // Encodes what is on the draw page at this moment, so the call has to come before the next
  // picture is drawn. The write is tried only if the encoding worked, and its length is passed
  // along because a bitmap holds zero bytes. Either step failing gives a text instead of a path,
  // and the hash failure is still reported.
  if (!page_bytes(PageEncoding::Bmp, bytes) ||
      !test_tools::write_file(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
    return "not written";
  return path.string();
}

// One function at one grid and one mode, with the hashes of all its looks. The mode and the grid
// are fixed for a case; only the look changes while it runs.
struct PageCase {
  // Becomes part of a GoogleTest parameter name, which may hold only letters, digits and
  // underscores. Together with the grid and the mode it must be unique in the table.
  const char* name;
  const char* function;
  std::int16_t grid;
  std::int16_t vMode;
  // One hash for each entry of every_look, in the same order; the test stops the case if the
  // counts differ.
  std::vector<std::uint64_t> hashes;
};

// Names the case for GoogleTest and, called directly by the test, the bitmap of a page that moved.
// The first case becomes "WavesGrid40Mode1". The index in info is not used, so a caller may pass
// any.
std::string case_name(const ::testing::TestParamInfo<PageCase>& info) {
  return std::string(info.param.name) + "Grid" + std::to_string(info.param.grid) + "Mode" +
         std::to_string(info.param.vMode);
}

// Shared by the parameterised test and by a plain TEST_F, which has no parameter and so must not
// call GetParam. There is no SetUp that opens the window, because the mode differs from case to
// case: each test calls open_window itself, before it draws.
class PageHashTest : public ::testing::TestWithParam<PageCase> {
 protected:
  // Runs also when an ASSERT has ended the test early, so the next test does not start in this
  // one's graphics mode.
  void TearDown() override { gfx_init_mode(GFX_MODE_TEXT); }

  // Declared before the two references below, which are bound to its members. open_window assigns
  // new settings into the same object, so the references stay valid after it.
  testing::PlotState state;
  PlotSettings& settings = state.settings;
  ViewGeometry& view = state.view;
};

// The window is opened and the function compiled once for a case, then all looks are drawn in turn
// on the same page. The hash covers the full page, so anything one picture left standing in the
// next would also show.
TEST_P(PageHashTest, EveryLookDrawsTheSamePage) {
  const PageCase& c = GetParam();
  testing::open_window(state, c.vMode);
  // After open_window, which resets the settings to their defaults and would overwrite the grid.
  settings.grid = c.grid;
  // open_window derived the view from the default grid, so it is derived again now that the grid
  // is set, and only then fitted to the screen.
  view_derive(settings, view);
  view_fit_screen(view);
  // The tree stays owned here, to the end of the test; compile_tree is only lent a pointer.
  auto function = testing::plot_function(c.function);
  const auto compiled = engine::compile_tree(function.get());
  const std::vector<Look> looks = every_look();
  // Fatal on purpose: the loop indexes c.hashes by the look's position, and a shorter list would
  // be read past its end.
  ASSERT_EQ(looks.size(), c.hashes.size());
  for (std::size_t i = 0; i < looks.size(); ++i) {
    take_look(settings, looks[i]);
    draw_picture(state, *compiled);
    const std::uint64_t hash = page_hash();
    // A mismatch does not end the loop, since ADD_FAILURE is not fatal. One run therefore reports
    // each look of the case that moved, not just the first.
    if (hash == c.hashes[i]) continue;
    // case_name wants a parameter info, so one is made on the spot with a dummy index of 0. The
    // result reads like "DomeGrid320Mode2_style5shadow".
    const std::string name = case_name({c, 0}) + "_" + look_name(looks[i]);
    // std::hex stays in force for the rest of the message, so both hashes print in the table's
    // notation. Leading zeros are not printed: 0x0e6f2f49a1c0559d shows as 0xe6f2f49a1c0559d. The
    // page is written while this text is put together, before the next look is drawn over it.
    ADD_FAILURE() << name << ": hash 0x" << std::hex << hash << ", expected 0x" << c.hashes[i]
                  << "; the page is " << written_page(name);
  }
}

// Waves light every shade; the dome and the logarithm are undefined over much of the square,
// the logarithm also falls off the bottom of the screen near the axes.
const PageCase PAGE_CASES[] = {
    {"Waves", "sin(3*x)*cos(2*y)", 40, 1,
      {0xc32f7533f8da2f17, 0x75774d221bf28b28, 0xc83180b43f8de477,
       0xbe44399b6ef8b32e, 0xb01b0b1c9613b0ef, 0x1ef5d5040ce65cde,
       0x807c3e00b24f5c9d, 0xdb32c0afc7ee8710, 0x91360f45ba22160d,
       0xeac09e791f434dd8, 0x9738fefe62d052e3, 0xa8547c24b8ab4ba4,
       0x2beec622bfa2457e, 0x4e2d4565611e04bb, 0x5b267265f556db4f,
       0xc41ff323ab65b9ff, 0xcf7dd84c608d1b46, 0x9c78d3a41b093287}},
    {"Waves", "sin(3*x)*cos(2*y)", 40, 2,
      {0x79666085d7deb11b, 0x0e6f2f49a1c0559d, 0xed60b095a7fdd333,
       0xd1e796c6ce90e60b, 0x8728030f8dde4666, 0x065af2eefa6a0e26,
       0x070a4d528548f19e, 0xf56342c9bfa5a466, 0xd7a98a053f0fe15f,
       0x2e9f85b06d79cddb, 0xe37b89fd94352753, 0x909451968f6c1bdb,
       0xe8aff4a7d1cfd517, 0x1cd6eca43b6b4376, 0x8163d8413725a2dd,
       0x75b20312dc324982, 0xd334c5dce0dc8317, 0x4c6ee6a224c7748a}},
    {"Waves", "sin(3*x)*cos(2*y)", 40, 3,
      {0x9982476252144ed9, 0x9bff754268137b0e, 0x79d56ed2d49ba806,
       0xcb0d3185a84b8ee9, 0x211092b06ce7c271, 0xf94e50d42051b836,
       0xcd916b8f9ad850ce, 0x09a12b0c901ab3b5, 0x9e2f47b955161573,
       0xe40c41aa0cbb8ed4, 0x3679814c1d92a0bb, 0x2c45755668408bc2,
       0x8ea55a1166242433, 0xa1a8a07734afc6d4, 0x2b355392c7a81fcf,
       0xff29a172804c8cfa, 0x0d312a33d8e4e451, 0x6278bc254269d496}},
    {"Waves", "sin(3*x)*cos(2*y)", 40, 4,
      {0xc5c4a21bc3b3aca7, 0x2dad1c06dc9e60e8, 0xec49265dbe6c9285,
       0xabb2d57b74d453fa, 0xd2f8550d616b85be, 0x248b25f36be5846d,
       0x10aa0b367ed3af14, 0x20b740527349bfd3, 0x1d618299d808eb47,
       0xf9eea6f3a48f5eb0, 0xfe86ccdc753b91e5, 0xaefefb5d536033a8,
       0xf0091ccf90bb6baf, 0x8d3ca5916d56911e, 0x90a693fbf45a5c5f,
       0xeff87065d320c602, 0xa237702deb68c40c, 0xa4134cf83cf97d6d}},
    {"Waves", "sin(3*x)*cos(2*y)", 320, 1,
      {0x88a11f327f9ec7e6, 0x975ef80a928b6685, 0xa11549b3db207448,
       0xe7e16ba6ffb0aad6, 0x65e265afa7b93bbf, 0xe8be22890d5b7ad9,
       0xfeca1f4aed4c6e21, 0x08d7bb131dcc7f3f, 0xf5aa2e71cca5dbac,
       0x26e21fb442e569be, 0xb822c8748a2da532, 0x98fbcd17ea02352a,
       0x59d8626f1a2ff6ae, 0x85fded6ce4dd1f8b, 0xf23a87504f735d99,
       0x5ee6cb14c85efac5, 0x1ff9c3f493fc23b1, 0x7b6b8d695a93411c}},
    {"Waves", "sin(3*x)*cos(2*y)", 320, 2,
      {0x4358c9f0f82c61a8, 0xca7c3f226d1b2dbb, 0x924d09ea6a46f35f,
       0x21ddbb1f4423936b, 0xc80c344dbe06baa0, 0x3e969baedf7d66bc,
       0xf203244cc0a14e1c, 0x6532b59925502df0, 0x8c4ce48c87dc9b44,
       0x122145481c25e9c8, 0xd2c35b68233cb552, 0xd2a55e56403b2606,
       0x401ce816a322a419, 0xd9dd43624c8016f4, 0x77ad1d1f9d70b597,
       0xc603f14b4e83b96f, 0xd76a294351d8fbf1, 0xb1ea9878c1292c30}},
    {"Waves", "sin(3*x)*cos(2*y)", 320, 3,
      {0x249a09978a18fe5d, 0x016c93c43126a307, 0x157864e1846d9f38,
       0xcffae7388617397a, 0x29cbbee45aba4772, 0x15817a3bc35b6e94,
       0xce27ad34470b86b1, 0x2f9edbcb6a7e81bf, 0x3ebadda0dabfe4b3,
       0x519bd08569bf1d19, 0x60fa92ace04a16d1, 0x2497b8f1564b0659,
       0xeec1b758b113f4d7, 0xe0d133e4f0f79050, 0x4186bc34c27328f5,
       0x9f3a744d18cc87a2, 0x5592f33068ead4df, 0x2401452ee92782c8}},
    {"Waves", "sin(3*x)*cos(2*y)", 320, 4,
      {0xc85ddec2c8942cfc, 0x04577d43e58dc0d8, 0x4eb9160fc183b6a5,
       0x16f2a40ec19a3c09, 0xffdf1f169f0e4bc3, 0x0890bc03d12b365f,
       0x285b801fa111378f, 0xc4dd517d3b7386d7, 0x500409a3283fd63b,
       0x28339c3344f94d47, 0x04fedc4da63c86e9, 0x41eb73c899be7614,
       0x0f9142eaa51dfe09, 0x554bc60f8699a564, 0xf80d2dc843c62130,
       0xef38e6ba62b739e8, 0x2d887e86ad65dc2f, 0x1fea2d825533f5aa}},
    {"Dome", "sqrt(1-x^2-y^2)", 40, 1,
      {0xee95a3c8cc386919, 0x6d913a3351eb2e66, 0xee8d8acefa23c317,
       0x88a62259160d49b2, 0xd11eebb9ed8192dd, 0xdb4aad86e54b10ac,
       0x0ab6ae81e0336a09, 0xd19e9bc93828433c, 0x3dc982d249812a9c,
       0x01cf17ca93039f95, 0x23b4205f5e5b3941, 0xcfd6725a4f014a68,
       0x2e360ee897a4a9c5, 0xe48c582fda4435f4, 0xc3f7b2bc05ed8e7f,
       0x4ae662946ea10ade, 0x45ca1d8c9e6d22e1, 0x2ff16c26ae0d5d2c}},
    {"Dome", "sqrt(1-x^2-y^2)", 40, 2,
      {0x91e61c91b4e6ad1d, 0x54a349ee56cdb442, 0x8554d49e5fc1af5d,
       0x046f31d7a1ccca74, 0x14373a46983847ce, 0x2d466f3de1edf237,
       0x4ad7a2114863dfa2, 0xd70b3b70ff4bdf8b, 0xf4b55aad231316cb,
       0x305fbc2772ce1ed6, 0xd397d90a56829165, 0xfc2fee04ff6f62c4,
       0xccb676e57f022ec4, 0x1c185f84c09a5209, 0x90b4e80740d35031,
       0x5afb6cfb0ca45704, 0x883ca2cd62f330ae, 0x772efce85d69e653}},
    {"Dome", "sqrt(1-x^2-y^2)", 40, 3,
      {0xe77b39af3e9e6c4f, 0xc66172311933095f, 0x632aaba96cefb96b,
       0xff6a182fef1e56f8, 0x754bf6ef022ace7b, 0xd2ab10b6785a9c80,
       0x47ffa7a71994926c, 0xfbb59b5236eeecbf, 0x234954870c8ef366,
       0x4934649af3a23c59, 0x65aff45f39bbc490, 0xf0e5beed777f4ce3,
       0x8ca6a29587493c60, 0x57ee24481847f047, 0x7d3811c44804c0ba,
       0x1b96900059ea18a1, 0x62989580e5fa9282, 0xf98fc1c315f7e9a5}},
    {"Dome", "sqrt(1-x^2-y^2)", 40, 4,
      {0x9dbc57e11bdfd842, 0xd8cca9074c01f80b, 0x0cbf3528c062e1d1,
       0x3b42133c7cfa41f8, 0x615b802daed07e4a, 0x9622f6828726f72b,
       0x670e66fdf23a8504, 0x912bb52d03548d91, 0xe90b9546079b6a4d,
       0xc73bee0a28f3a490, 0xf40491d43f5df8c8, 0xcf5247e4fe1563f1,
       0x038560196e09fe80, 0xef9f6b8fcbbc92ed, 0x7fd56a2160a1adf9,
       0x3a862600539357c8, 0xadf04b269610c7b8, 0x77d29c0b41ec9a41}},
    {"Dome", "sqrt(1-x^2-y^2)", 320, 1,
      {0x9cb238198c447a0b, 0x1d896c887e3f634d, 0x4be32ad89afb9017,
       0x3a302b792a8b0663, 0xaf5f979e65e6a800, 0x31e869f05841de94,
       0x8fa6d921b5bfc3dc, 0xb5b0e47ce60d32dc, 0x58214614d3367ee8,
       0xe5fe89f2ae307ea4, 0xb976349258c8f006, 0xa12668182781c543,
       0x8f9ec9214db05ce2, 0x3f78473b999b89f7, 0x0243c7ee78020b71,
       0xd527c67803ffe62c, 0x7c56f614e417bc18, 0x2afec8553bd1a315}},
    {"Dome", "sqrt(1-x^2-y^2)", 320, 2,
      {0x7dc61e7e5012a57a, 0x586c27398a259023, 0x262063bb888991c1,
       0xad5d992c6dc76398, 0x748ec69cbc82eded, 0xf314ff8c64f696f0,
       0xb7a62f28a6e6811f, 0x58107bf744299746, 0x3633d690fdddbc39,
       0x01281e608d89d7a0, 0x3f41dea13ed33f97, 0x5ad9af1e1735be32,
       0x1c8bccb475083921, 0x2377f93f8391aaec, 0xb2e6053e3d8f0611,
       0xdceea27e051bf7e4, 0xf8d0dd17a65ca2a2, 0x8e6bf4ad87d21ddf}},
    {"Dome", "sqrt(1-x^2-y^2)", 320, 3,
      {0x347e42f3721baa3d, 0xb4747e3719f41ea1, 0x081848debb468854,
       0x69bf7c163b6fb974, 0xa1f2066482b95a24, 0x24194f8d0a6fdc38,
       0xb517507cc28bd291, 0x96eec841238ab2c9, 0x330740bf6062daf3,
       0xae5314ca8a56f4e7, 0x8b97d0aa26d7a281, 0x5dafee1877a11d72,
       0x9994ee7932e938e7, 0x7f8a4c499ac76600, 0xddcb9a6af1d830a6,
       0x92343f9c8ea803d5, 0x1bdd22c9b23db641, 0xa43e8132ec06bfe6}},
    {"Dome", "sqrt(1-x^2-y^2)", 320, 4,
      {0x2255b75c2fbd0c42, 0xb59cc703cd4b8a94, 0x7c3498f1d2f4f567,
       0xef0c4d78fc4ec351, 0x9088d786072aafea, 0x53c25e7a9831ac5c,
       0xc3b891c06127e1fc, 0xcdb1496f8942a1a2, 0x75369fe075558d02,
       0x4d2b482a77310710, 0x72e8ad968da0bb96, 0xc898dc49e728ec63,
       0x9603bab3d95eecc5, 0x9035c1c07c8f7b08, 0xe31bc0f1045a5748,
       0x0aba0fa6261f2018, 0x768284f9d62c8859, 0x71c66962cbb9fd80}},
    {"Logarithm", "ln(x*y)", 40, 1,
      {0xa7d3d3d818f6942e, 0x72f7b36ef83fc983, 0x528951124a6eb825,
       0x7459a5391d0844c7, 0x23e4861b16d49edf, 0x5593fe1168ae54ed,
       0x8c0ad240b554fa39, 0x602ab60a813157df, 0x4dd3365a5b2693a6,
       0x5b05551de5e77808, 0x36ac480b1d45fec3, 0xbebcd6629f6f3860,
       0x76f4cde31994438d, 0xa6ff17f597256b0c, 0x0583344a35a6ccea,
       0x065723063dd6ced4, 0xdefcc9c58397c894, 0x10c5467b137ec03d}},
    {"Logarithm", "ln(x*y)", 40, 2,
      {0x97c74bc95b611e52, 0xa347a110e896bdc7, 0xb3f0c2cb8ce91fa7,
       0xcc0d106e508127ea, 0x6fcd726b320e601f, 0x9a395f8194f4ccb2,
       0xcf5ce990948ea0b5, 0xf8188907b38ede78, 0x996d5deab544de8f,
       0xf7326ec6f24914ba, 0xcfacdb4d79e0be6e, 0xceb047dce0d71366,
       0x19b46ed22bcbd436, 0xbdbe6bbc025ec657, 0xed7ec7050cefc3e7,
       0x0d7a8fe2e93541ba, 0xe843dadcb64d2cbf, 0x36ffe878d0f484aa}},
    {"Logarithm", "ln(x*y)", 40, 3,
      {0x2e688eb655430254, 0x1cc9c81da74fce13, 0x7acbe2842c02dd1f,
       0x033ce9bfbae8e614, 0xf3d9acb5dd5f7379, 0x42a3d4e4ae3fdc8a,
       0x6f30770d69d84028, 0x14ecfa7f4f112a17, 0x858cc0a7975f46a3,
       0x8153514e3857c188, 0xeb01801dec48329d, 0x9ca917620e1bc682,
       0xa4e63505e2ebaa76, 0x0a7e1f1175b5e7a5, 0x64e8d4a7a443d791,
       0xaf23303c0054696d, 0x211aac7384c23f61, 0x280557ed223575fa}},
    {"Logarithm", "ln(x*y)", 40, 4,
      {0x388c840ed93697d0, 0xba5b2caf1c46723e, 0x77a922b8175bcee1,
       0x88298a304328aa8e, 0x13896072f391230e, 0xd479b5d55d45496d,
       0x2fd02f44b2cab4be, 0x7fd9026d8b732b6d, 0xbb3d85f1546b2b04,
       0x66932b67f2196267, 0x8e57d4bc3240ca00, 0xcf9c5ef55b6f9b2c,
       0x713a43635b9160c4, 0xd89952a882de1729, 0xcfd1a396196c5ed5,
       0xae85385d50df1e7c, 0x63a1db5838cbbdba, 0x790f6048a5b9ebfb}},
    {"Logarithm", "ln(x*y)", 320, 1,
      {0x3f1aeb6e2f269264, 0x7ce298279f909479, 0x3be265a61d9686ef,
       0x38bef7745f1e5451, 0x1c2ba3aa7e0ca86a, 0x1c97bf79ac18c7f0,
       0x48ad0941bd05cb76, 0x0a9b991d6ef6e764, 0x8abf39e623ab67fd,
       0x482e6364aad441ef, 0xe330baa25765e557, 0x537a8288713a42b1,
       0x2160aabeca92699f, 0xd89253acfa8c8ed2, 0x95641d6be343652e,
       0x03aed86c660ae94c, 0x886d57f45227ee8b, 0x2979c97d9c64b11e}},
    {"Logarithm", "ln(x*y)", 320, 2,
      {0x99521822efdd5ee2, 0x69e2404fb6697855, 0x68e93c98e3f712f3,
       0x26a5066a7bfdb095, 0x4b7dc81525507181, 0x7ee7b8b6df9d73a3,
       0x31439a1dacca32c5, 0xfe0bd582d616f407, 0x95ab5eb7d03c7586,
       0x039a61573bdcfb14, 0x86a2be916c37f049, 0xddefe71a9d6d15be,
       0x515955f028b9d865, 0x03b0a8f3088bd514, 0x0ea4da2fc43550c2,
       0x0dbd554602a4a664, 0x3c20e78ca943c77b, 0xd79de8bf5baf6222}},
    {"Logarithm", "ln(x*y)", 320, 3,
      {0xab9277bec3cfe0b2, 0x567cf84d35a1bb81, 0x0c218d12b3f07ef3,
       0xd8d0cfe6d8b0f022, 0xd88dcf5a8238b713, 0x835337444bd509ce,
       0x9ed9abde94981c54, 0x94f62d9347607f31, 0x995106247bd978f0,
       0xb7ba020f6032659d, 0x18edd17fc9e2faa8, 0xe904b085a74414a7,
       0x775e296747c3d3a5, 0x62a85edcecf3273e, 0x2f897c8ca7e24a74,
       0xa23c0b674db58ac2, 0x87caf2e6a19cb9ac, 0x1bdb9ff102238c03}},
    {"Logarithm", "ln(x*y)", 320, 4,
      {0x0dcb342a6a365eac, 0xe7d879128efd997c, 0xdefe3ce1e390861d,
       0xa77671edf6afe950, 0x9c2a61c56f95a9e2, 0xb4b977bcaf168b93,
       0x4be0157013d7fd16, 0xb3465fd68b946d53, 0xc0768eaf8f978e09,
       0x455be30f547d38f0, 0x7d5fe8d745d552c2, 0x81099992644d3bb2,
       0x48dcc6c05bfb16c7, 0x52dbf4c984b7d4e6, 0x45ce322eb088b54e,
       0x88366435b6b9f6d4, 0x685fb8a9c61e2fb1, 0x92c58df3b0bf8c08}},
    // Rings at a grid of its own, every shade of the lit styles.
    {"Rings", "sin(x^2+y^2)^2-3/4", 120, 1,
      {0xc9ec819037ae81d6, 0x8ec52cac59c3d6a7, 0x453488c207201704,
       0x8fb0747c23079560, 0x3fef0a97aadd6f4a, 0x9d64bb12d668f276,
       0x993c39567b75569e, 0xd578ade33ce6828e, 0xae3e513133a1a40a,
       0x111f729c1630d3d2, 0x913e7f6c435d3a7b, 0xf66b1cb7d878eb96,
       0xf1a8940da4f74764, 0x2c19a8ea92c36855, 0xa47277618d4cc5a3,
       0xc0e35934527716e8, 0x16c188bab4a7a03f, 0x8bb5f99cceaaf342}},
};

INSTANTIATE_TEST_SUITE_P(Pages, PageHashTest, ::testing::ValuesIn(PAGE_CASES), case_name);

using Page = std::vector<std::uint8_t>;

// The pages of every look on the given number of threads.
std::vector<Page> pages_on(testing::PlotState& state, int threads, const engine::CompiledTree& function) {
  // Set once, before the first look, so that all the pages returned come from the same thread
  // count. It is not put back here; the calling test does that when it is done.
  platform::use_shared_threads(threads);
  std::vector<Page> pages;
  for (const Look& look : every_look()) {
    take_look(state.settings, look);
    draw_picture(state, function);
    const std::uint8_t* page = gfx_draw_page_pixels();
    // A copy, because the next look is drawn on the same page. The page is taken as one byte per
    // pixel with the rows following each other without gaps, which first_difference relies on to
    // turn an index back into a row and a column.
    pages.emplace_back(page, page + gfx_screen_width() * gfx_screen_height());
  }
  return pages;
}

// Where two pages first differ, as "row r, column c", or "" when they are the same.
std::string first_difference(const Page& a, const Page& b) {
  // Stops at the end of the shorter page. The index is split by the current screen width, so this
  // has to run while the mode the pages were drawn in is still open. At a width of 640, index 1300
  // is row 2, column 20.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i])
      return "row " + std::to_string(i / static_cast<std::size_t>(gfx_screen_width())) + ", column " +
             std::to_string(i % static_cast<std::size_t>(gfx_screen_width()));
  // Reached when the common part is equal: pages of one length are then the same, and a page that
  // is merely the beginning of the other is reported by its size.
  return a.size() == b.size() ? "" : "the sizes";
}

// Bands of rows painted side by side give the page of one thread, byte for byte, whichever
// form evaluates the lines side by side: the waves, and the logarithm, undefined over half
// of the square and off the screen near the axes.
TEST_F(PageHashTest, EveryThreadCountAndFormDrawsTheSamePage) {
  for (const char* text : {"sin(x^2+y^2)^2-3/4", "ln(x*y)"}) {
    // Opened again for each function, which puts the default settings back and drops the look the
    // previous round ended with.
    testing::open_window(state, 3);
    settings.grid = 120;
    settings.shadow = 1;
    view_derive(settings, view);
    view_fit_screen(view);
    auto function = testing::plot_function(text);
    const auto compiled = engine::compile_tree(function.get());
    // The reference for all comparisons below: one thread, and the form compile_tree picks when
    // none is asked for.
    const std::vector<Page> one = pages_on(state, 1, *compiled);
    // Only for the names in the failure texts; pages_on goes through the same list, so index i
    // means the same look in both.
    const std::vector<Look> looks = every_look();
    for (int threads : {2, 7}) {
      const std::vector<Page> many = pages_on(state, threads, *compiled);
      // The difference is compared as text, so a failure names the first row and column that
      // differ instead of printing two whole pages.
      for (std::size_t i = 0; i < looks.size(); ++i)
        EXPECT_EQ(first_difference(many[i], one[i]), "") << text << " on " << threads << " threads, " << look_name(looks[i]);
    }
    // Here the form and the thread count both differ from the reference. If the loop above passes
    // and this one fails, the difference comes with the form.
    for (auto form : {engine::CompiledKind::Program, engine::CompiledKind::Tree}) {
      // The compiled function is a temporary that lives until this statement ends, which covers
      // the whole pages_on call. The pages kept afterwards are copies and do not need it.
      const std::vector<Page> by_form = pages_on(state, 7, *engine::compile_tree(function.get(), form));
      for (std::size_t i = 0; i < looks.size(); ++i)
        EXPECT_EQ(first_difference(by_form[i], one[i]), "") << text << " form " << static_cast<int>(form) << ", " << look_name(looks[i]);
    }
  }
  // The thread count belongs to the shared pool, not to this fixture, so TearDown would not reset
  // it and the last run's 7 would carry over into later tests. The checks in this body are not
  // fatal, so a differing page does not skip this call.
  platform::use_shared_threads(0);
}

}  // namespace
}  // namespace plotter
