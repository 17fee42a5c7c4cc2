/*
 * Builds a small data folder on disk and checks which requests for its files are answered. The
 * single test lays out permitted, forbidden and lookalike paths under a temporary directory, then
 * passes each absolute path, encoded behind a slash, to serve_asset_request. Status is compared
 * throughout, body and first header where a file is served.
 */
#include "platform/asset_scheme.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "commands/test_support.hpp"

namespace aul::platform {
namespace {

namespace fs = std::filesystem;

std::string encode(const std::string& s) { return test::encode_component(s); }

TEST(AssetScheme, ServesOnlyTheContentFolders) {
  test::TempDir tmp;
  const fs::path dir = tmp.path() / "org.aulavera.app";
  fs::create_directories(dir / "fasciculo" / "f" / "img");
  fs::create_directories(dir / "book" / "b");
  std::ofstream(dir / "fasciculo" / "f" / "img" / "a b.png") << "png";
  std::ofstream(dir / "book" / "b" / "v.WEBM") << "webm";
  std::ofstream(dir / "aulavera.db") << "db";
  std::ofstream(tmp.path() / "outside.png") << "x";
  // Shares the data folder's name as a string prefix, so a plain text comparison of paths would
  // let it in.
  fs::create_directories(tmp.path() / "org.aulavera.app-evil" / "book");
  std::ofstream(tmp.path() / "org.aulavera.app-evil" / "book" / "x.png") << "x";
  fs::create_symlink(tmp.path() / "outside.png", dir / "book" / "b" / "link.png");
  const std::vector<std::string> folders = {"book", "fasciculo"};

  auto ok = serve_asset_request(dir, folders, "/" + encode((dir / "fasciculo" / "f" / "img" / "a b.png").string()));
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(std::string(ok.body.begin(), ok.body.end()), "png");
  EXPECT_EQ(ok.headers.front().second, "image/png");
  EXPECT_EQ(serve_asset_request(dir, folders, "/" + encode((dir / "book" / "b" / "v.WEBM").string())).headers.front().second,
            "video/webm");

  // 403 marks a path that ends up outside both folders, even through .. or a link; 404 one inside
  // them with no file to serve.
  const struct {
    fs::path path;
    int status;
  } refused[] = {
      {dir / "aulavera.db", 403},
      {tmp.path() / "outside.png", 403},
      {dir / "book" / ".." / "aulavera.db", 403},
      {dir / "book" / "b" / "link.png", 403},
      {tmp.path() / "org.aulavera.app-evil" / "book" / "x.png", 403},
      {dir / "book" / "b" / "missing.png", 404},
      {dir / "book" / "b", 404},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(serve_asset_request(dir, folders, "/" + encode(r.path.string())).status, r.status) << r.path;
  }
  EXPECT_EQ(serve_asset_request(dir, folders, "/").status, 404);
  // Decodes to relative/path, which is not absolute.
  EXPECT_EQ(serve_asset_request(dir, folders, "/relative%2Fpath").status, 404);
}

}  // namespace
}  // namespace aul::platform
