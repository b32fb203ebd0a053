// Rasterises the game's SVG art (assets/Art/<Kind>/<Name>.svg, written by tools/art) to
// the PNG textures the game loads (Game/Textures/<Kind>/<Name>.png), through SDL2_image's SVG
// loader, the same one the engine uses for SVG sprites.
//
//   rasterize_svg --src assets/Art --out assets/Game/Textures [--manifest FILE] [--jobs N] [--force]
//       A picture is redrawn only when its SVG (or its manifest line) is newer than its PNG.
//       Manifest lines: "<Kind>/<Name> <W>x<H>" ('#' comments) to draw at another size than the
//       SVG's own width and height.
//   rasterize_svg --sheet OUT.png --png-dir DIR [--cell N]
//       A contact sheet of every PNG under DIR, in name order, on a checkerboard.
//   rasterize_svg --mock OUT.png --assets ROOT [--assets ROOT ...]
//       A 1080 x 1920 sea frame drawn by the engine's offscreen renderer from the built textures,
//       found in the asset roots in the order given.
//
// Exits non-zero naming the file on any failure (unreadable, unparsable or blank picture, PNG
// not written).

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "engine/Assets.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace {

namespace fs = std::filesystem;

int Fail(const std::string& message) {
    // Returns the exit code 1, so that a caller can report and leave with a single return
    // statement.
    std::fprintf(stderr, "rasterize_svg: error: %s\n", message.c_str());
    return 1;
}

void Usage() {
    std::fprintf(stderr,
                 "usage: rasterize_svg --src ART_DIR --out TEXTURE_DIR [--manifest FILE] [--jobs N] [--force]\n"
                 "       rasterize_svg --sheet OUT.png --png-dir DIR [--cell N]\n"
                 "       rasterize_svg --mock OUT.png --assets ROOT [--assets ROOT ...]\n");
}

// ---- rasterising ----

struct Size {
    int w = 0, h = 0;
};

// One picture to draw. The key ties an SVG found on disk to its manifest line and also sets the
// order of work.
struct Job {
    fs::path svg, png;
    std::string key;  // "<Kind>/<Name>"
    Size size;        // 0 x 0: the SVG's own size
};

// "<Kind>/<Name> <W>x<H>" per line; a bad line names file and line.
bool ReadManifest(const fs::path& file, std::map<std::string, Size>& out, std::string& error) {
    // On failure the map may already hold the lines read before the bad one, so the caller must
    // drop it. The size limits are 1 to 8192 on each side.
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // The comment is cut before parsing, so it may also follow an entry. A line left blank by
        // this yields no key and is skipped, but it has been counted, which keeps line numbers in
        // messages true.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        std::string key, dims, extra;
        if (!(ls >> key)) continue;
        int w = 0, h = 0;
        char x = 0, tail = 0;
        std::istringstream ds;
        // "Fish/Shark_1 512x256" gives the key and "512x256", after which a third word must not
        // follow. The second stream then splits that into 512, 'x' and 256 and must be at its end.
        // So "512 x 256" fails on the extra word and "512x256px" on the tail. The order matters:
        // the size stream is filled only after the word has been read.
        if (!(ls >> dims) || (ls >> extra) || (ds.str(dims), !(ds >> w >> x >> h)) || x != 'x' || (ds >> tail) ||
            w <= 0 || h <= 0 || w > 8192 || h > 8192 || key.find('/') == std::string::npos) {
            error =
                file.string() + ":" + std::to_string(n) + ": expected \"<Kind>/<Name> <W>x<H>\", got \"" + line + "\"";
            return false;
        }
        // If a key appears twice, the later line wins.
        out[key] = {w, h};
    }
    return true;
}

// An empty file reads successfully as no bytes; Rasterise turns that into an error itself.
bool ReadFile(const fs::path& p, std::vector<unsigned char>& bytes) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// Nanosvg ignores what it cannot parse and may hand back an empty picture: that is a failure too.
bool HasOpaquePixel(SDL_Surface* s) {
    // Any alpha above zero counts, so one faint pixel is enough to pass. Pixels are read as 32-bit
    // values, which requires a surface with four bytes per pixel.
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    bool found = false;
    for (int y = 0; y < s->h && !found; ++y) {
        // The pitch is the row length in bytes and may include padding, so rows are stepped by it
        // and not by the width.
        const auto* row = static_cast<const Uint32*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * (s->pitch / 4);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            if (a > 0) {
                // The break leaves just the inner loop; the flag ends the outer one and still lets
                // the surface be unlocked below.
                found = true;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return found;
}

// Draws one job from SVG to PNG and runs on several threads at once, so it touches nothing but its
// arguments and locals. On failure the error names the file and an existing PNG stays as it was.
// The drawn size is meaningful only when the result is true.
bool Rasterise(const Job& job, std::string& error, Size& drawn) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(job.svg, bytes) || bytes.empty()) {
        error = job.svg.string() + ": cannot be read";
        return false;
    }
    // The stream reads straight from the byte vector without copying it, so the vector has to live
    // until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = job.svg.string() + ": " + SDL_GetError();
        return false;
    }
    // The SVG loader leaves the stream open.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, job.size.w, job.size.h);
    // Closed before the result is looked at, so that the failure path does not leak the stream.
    SDL_RWclose(rw);
    if (!surface) {
        error = job.svg.string() + ": not a picture (" + IMG_GetError() + ")";
        return false;
    }
    if (!HasOpaquePixel(surface)) {
        SDL_FreeSurface(surface);
        error = job.svg.string() + ": draws nothing (every pixel transparent)";
        return false;
    }
    drawn = {surface->w, surface->h};
    // Written aside and renamed, so a broken run or another build tree never leaves half a file.
    const fs::path part = job.png.string() + "." + std::to_string(getpid()) + ".part";
    // The temporary file sits in the same folder as the PNG, which keeps the rename below within
    // one file system. The process id in its name keeps two runs apart, and within a run each job
    // has its own PNG path.
    const int saved = IMG_SavePNG(surface, part.string().c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) {
        error = job.png.string() + ": cannot be written (" + IMG_GetError() + ")";
        // A failed save can leave a partial file. The removal uses its own error code because its
        // outcome must not replace the error already recorded.
        std::error_code ec;
        fs::remove(part, ec);
        return false;
    }
    std::error_code ec;
    fs::rename(part, job.png, ec);
    if (ec) {
        error = job.png.string() + ": cannot be written (" + ec.message() + ")";
        // This overwrites the error code, so the message has to be built first.
        fs::remove(part, ec);
        return false;
    }
    return true;
}

// Works in stages: collect the SVGs, check them against the manifest, pick the stale ones, create
// folders, then draw in parallel. Layout and manifest errors are therefore reported before
// anything is written.
int RunRasterise(const fs::path& src, const fs::path& out, const fs::path& manifest, unsigned jobsWanted, bool force) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!fs::is_directory(src)) return Fail(src.string() + ": no such folder");
    std::map<std::string, Size> sizes;
    std::string error;
    fs::file_time_type manifestTime{};
    if (!manifest.empty()) {
        if (!ReadManifest(manifest, sizes, error)) return Fail(error);
        // This is the time of the whole manifest file, as single lines have none. Any edit to it
        // makes the staleness check below redraw the pictures it lists.
        manifestTime = fs::last_write_time(manifest);
    }

    std::vector<Job> all, todo;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        // The extension match is case-sensitive, and files of other kinds are passed over
        // silently.
        if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
        const fs::path rel = fs::relative(e.path(), src);
        // Counts path parts below the source folder: "Fish/Shark_1.svg" has two and passes,
        // "Shark_1.svg" has one and "Fish/Big/Shark_1.svg" three, and both stop the run.
        if (std::distance(rel.begin(), rel.end()) != 2) {
            return Fail(e.path().string() + ": expected <Kind>/<Name>.svg directly under " + src.string());
        }
        Job j;
        j.svg = e.path();
        // "Fish/Shark_1.svg" becomes the key "Fish/Shark_1", the same form the manifest uses.
        j.key = rel.parent_path().string() + "/" + rel.stem().string();
        j.png = out / rel.parent_path() / (rel.stem().string() + ".png");
        // Without a manifest entry the size stays 0 x 0, which also tells the staleness check that
        // the manifest does not concern this picture.
        if (auto it = sizes.find(j.key); it != sizes.end()) j.size = it->second;
        all.push_back(j);
    }
    // Directory iteration has no fixed order, so sorting makes the order of work repeatable.
    std::sort(all.begin(), all.end(), [](const Job& a, const Job& b) { return a.key < b.key; });
    // A manifest key with no SVG stops the run, so a misspelt name cannot quietly leave a picture
    // at its own size.
    for (const auto& [key, size] : sizes) {
        // By init-capture: clang 14 cannot capture a structured binding itself.
        if (std::none_of(all.begin(), all.end(), [&key = key](const Job& j) { return j.key == key; }))
            return Fail(manifest.string() + ": names " + key + ", which has no SVG under " + src.string());
    }
    for (const Job& j : all) {
        std::error_code ec;
        // A missing PNG sets the error code instead of throwing, and that alone makes the picture
        // stale. The short-circuit below then skips the time comparison, for which there would be
        // no valid PNG time. Equal times count as up to date.
        const auto pngTime = fs::last_write_time(j.png, ec);
        bool stale = force || ec || fs::last_write_time(j.svg) > pngTime;
        if (!stale && j.size.w > 0 && manifestTime > pngTime) stale = true;
        if (stale) todo.push_back(j);
    }
    if (todo.empty()) {
        std::printf("rasterize_svg: %zu pictures up to date\n", all.size());
        return 0;
    }
    // Folders are made before the threads start, so the workers can assume their target folder
    // exists. One that is already there is no error.
    for (const Job& j : todo) {
        std::error_code ec;
        fs::create_directories(j.png.parent_path(), ec);
        if (ec) return Fail(j.png.parent_path().string() + ": cannot be created (" + ec.message() + ")");
    }

    // Each picture is independent; nanosvg keeps no shared state between calls.
    unsigned threads = jobsWanted ? jobsWanted : std::max(1u, std::thread::hardware_concurrency());
    // With three pictures to draw, sixteen hardware threads still give a pool of three. The list
    // is not empty here, so at least one thread remains.
    threads = std::min<unsigned>(threads, static_cast<unsigned>(todo.size()));
    // Hands out the indices: the atomic increment gives each one to a single worker. Every worker
    // ends by drawing an index past the end of the list.
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex m;
    std::vector<std::string> failures;
    // A failed picture does not stop the others, so one run reports all the bad files. The job
    // list must not change while workers read it.
    auto worker = [&] {
        for (std::size_t i; (i = next++) < todo.size();) {
            std::string err;
            Size drawn;
            const bool ok = Rasterise(todo[i], err, drawn);
            // Taken after the drawing, so pictures are rendered in parallel and just the
            // bookkeeping is serialised. Counting under the same lock keeps the printed numbers
            // ascending; a failed picture uses up a number without printing it.
            std::lock_guard<std::mutex> lock(m);
            const std::size_t k = ++done;
            if (ok) {
                std::printf("rasterize_svg: [%zu/%zu] %s (%dx%d)\n", k, todo.size(), todo[i].key.c_str(), drawn.w,
                            drawn.h);
            } else {
                failures.push_back(err);
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    // The workers use this function's locals by reference, so all of them must be joined before
    // the failures are read or the function returns.
    for (auto& t : pool) t.join();
    // Pushes the progress lines out before the errors go to stderr, so the two do not appear in
    // the wrong order.
    std::fflush(stdout);
    if (!failures.empty()) {
        // Workers finish in varying order; sorting makes the error list repeatable.
        std::sort(failures.begin(), failures.end());
        for (const auto& f : failures) std::fprintf(stderr, "rasterize_svg: error: %s\n", f.c_str());
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("rasterize_svg: drew %zu of %zu pictures in %.0f ms on %u threads\n", todo.size(), all.size(), ms,
                threads);
    return 0;
}

// ---- contact sheet ----

SDL_Surface* LoadRgba(const fs::path& p, std::string& error) {
    // Returns a surface the caller must free, or null with the error filled in.
    SDL_Surface* s = IMG_Load(p.string().c_str());
    if (!s) {
        error = p.string() + ": " + IMG_GetError();
        return nullptr;
    }
    // PNGs may load as palette or RGB surfaces, so they are converted to one format. The
    // conversion makes a new surface, which is why the loaded one is freed whether or not it
    // worked.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) error = p.string() + ": " + SDL_GetError();
    return c;
}

// Lays the pictures out row by row in a near-square grid. The first one that cannot be loaded ends
// the run without writing a sheet.
int RunSheet(const fs::path& outPng, const fs::path& dir, int cell) {
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return Fail(dir.string() + ": no such folder");
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".png") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) return Fail(dir.string() + ": holds no PNG");
    // Ten files give 4 columns, the rounded-up root, and (10 + 3) / 4 = 3 rows, the last one
    // partly filled.
    const int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(files.size())))));
    const int rows = static_cast<int>((files.size() + cols - 1) / cols);
    const int pad = 4;
    // Each cell brings its own gap and one more closes the far edge: 4 columns of 160 make 4 * 164
    // + 4 = 660 pixels.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * (cell + pad) + pad, rows * (cell + pad) + pad, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return Fail(SDL_GetError());
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 40, 40, 48, 255));
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int cx = pad + static_cast<int>(i % cols) * (cell + pad);
        const int cy = pad + static_cast<int>(i / cols) * (cell + pad);
        // A checkerboard shows where a picture is transparent.
        for (int by = 0; by < cell; by += 16)
            for (int bx = 0; bx < cell; bx += 16) {
                // The squares at the right and bottom edges are cut to the cell. With a cell of
                // 100 the last one starts at 96 and is 4 pixels wide.
                SDL_Rect r{cx + bx, cy + by, std::min(16, cell - bx), std::min(16, cell - by)};
                const bool dark = ((bx + by) / 16) % 2;
                SDL_FillRect(sheet, &r,
                             dark ? SDL_MapRGBA(sheet->format, 96, 104, 120, 255)
                                  : SDL_MapRGBA(sheet->format, 140, 148, 164, 255));
            }
        std::string err;
        SDL_Surface* pic = LoadRgba(files[i], err);
        if (!pic) {
            SDL_FreeSurface(sheet);
            return Fail(err);
        }
        // The smaller ratio makes the whole picture fit, and small pictures are enlarged. At a
        // cell of 160, a 320x80 picture gets min(0.5, 2) = 0.5, is drawn 160x40 and sits 60 pixels
        // down in its cell.
        const double k = std::min(static_cast<double>(cell) / pic->w, static_cast<double>(cell) / pic->h);
        // A very long, thin picture could round down to zero on one side, so each side keeps at
        // least one pixel.
        const int w = std::max(1, static_cast<int>(pic->w * k)), h = std::max(1, static_cast<int>(pic->h * k));
        SDL_Rect dst{cx + (cell - w) / 2, cy + (cell - h) / 2, w, h};
        // Blending lets the checkerboard show through; a plain copy would overwrite it.
        SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(pic, nullptr, sheet, &dst);
        SDL_FreeSurface(pic);
        // The printed row and column, both counted from zero, are how a cell is matched to its
        // file, as the sheet carries no names.
        std::printf("rasterize_svg: sheet %3zu (row %zu, col %zu) %s\n", i, i / cols, i % cols,
                    fs::relative(files[i], dir).string().c_str());
    }
    const int saved = IMG_SavePNG(sheet, outPng.string().c_str());
    SDL_FreeSurface(sheet);
    if (saved != 0) return Fail(outPng.string() + ": cannot be written (" + IMG_GetError() + ")");
    std::printf("rasterize_svg: contact sheet of %zu pictures -> %s\n", files.size(), outPng.string().c_str());
    return 0;
}

// ---- mock sea frame, drawn by the engine ----

struct MockScene {
    // Owns the whole object tree; the canvas below is a plain pointer to a child of it. That
    // pointer stays null until RunMock creates the canvas, so Label and Picture may be called only
    // after that.
    std::unique_ptr<tw::GameObject> world = std::make_unique<tw::GameObject>("World");
    tw::GameObject* canvas = nullptr;
    // Goes up by one per sprite and becomes its sorting order, so the order of the Sprite calls
    // decides what lies on top.
    int order = 0;
    bool ok = true;
    std::string missing;

    tw::GameObject* Sprite(const std::string& asset, float x, float y, float rot = 0, float scale = 1,
                           float alpha = 1) {
        tw::GameObject* o = world->CreateChild(asset);
        o->transform().SetLocalPosition({x, y, 0});
        o->transform().localRotation = rot;
        o->transform().localScale = {scale, scale};
        auto* sr = o->AddComponent<tw::SpriteRenderer>();
        sr->sprite = tw::SpriteCache::Instance().Get(asset);
        if (!sr->sprite || sr->sprite->placeholder) {
            ok = false;
            missing += " " + asset;
        }
        sr->color = {1, 1, 1, alpha};
        sr->sortingOrder = order++;
        // Returned so that the caller can override the tint or the uniform scale set here.
        return o;
    }
    // Canvas reference pixels from the top-left, as a designer measures them.
    tw::Text* Label(const std::string& s, float x, float yFromTop, int size, tw::Color fill, tw::Color outline,
                    float outlinePx) {
        tw::GameObject* o = canvas->CreateChild("Tip");
        // Anchoring to the corner makes positions count upward from the canvas bottom, hence the
        // flip two lines down: 100 from the top becomes 1820.
        o->rect().anchorMin = o->rect().anchorMax = {0, 0};
        o->rect().sizeDelta = {600, static_cast<float>(size) * 2};
        o->rect().anchoredPosition = {x, 1920 - yFromTop};
        auto* t = o->AddComponent<tw::Text>();
        t->SetText(s);
        t->fontSize = size;
        t->color = fill;
        t->outlineColor = outline;
        t->outlineWidth = outlinePx;
        return t;
    }
    tw::Image* Picture(const std::string& asset, float x, float yFromTop, float w, float h) {
        tw::GameObject* o = canvas->CreateChild(asset);
        o->rect().anchorMin = o->rect().anchorMax = {0, 0};
        o->rect().sizeDelta = {w, h};
        o->rect().anchoredPosition = {x, 1920 - yFromTop};
        auto* img = o->AddComponent<tw::Image>();
        img->sprite = tw::SpriteCache::Instance().Get(asset);
        // The same check as in Sprite, feeding the same list, so canvas art is reported together
        // with sprite art.
        if (!img->sprite || img->sprite->placeholder) {
            ok = false;
            missing += " " + asset;
        }
        return img;
    }
};

// Degrees to turn an up-facing sprite at `from` so it faces `to` (counter-clockwise positive).
float Facing(float fx, float fy, float tx, float ty) { return std::atan2(-(tx - fx), ty - fy) * 180.0f / 3.14159265f; }

int RunMock(const fs::path& outPng, const std::vector<std::string>& roots) {
    // The roots have to be in place before the first sprite is asked for, since that is where its
    // file is looked up.
    tw::Assets::SetRoots(roots);
    tw::RegisterRenderComponents();
    tw::Renderer renderer;
    std::string err;
    if (!renderer.Init(tw::RenderBackend::Offscreen, 1080, 1920, "", &err)) return Fail("offscreen renderer: " + err);
    MockScene s;
    s.world->AwakeTree();
    const std::string F = "Game/Textures/Fish/", S = "Game/Textures/Scene/", U = "Game/Textures/UI/",
                      B = "Game/Textures/CannonBalls/";
    // World units: 100 px each, origin at the screen centre, y up. Labels go in canvas pixels.
    auto px = [](float x) { return 540 + 100 * x; };
    // The result is measured from the top, as Label and Picture expect. The boss at (0.7, 3.4)
    // maps to (610, 620), which those methods then flip to 1300 from the bottom.
    auto py = [](float y) { return 960 - 100 * y; };

    // Placed first, so it gets the lowest sorting order and lies behind everything else.
    s.Sprite(S + "Background1.png", 0, 0);
    for (auto [x, y, k] : {std::tuple{-4.6f, 3.0f, 0.6f},
                           {-4.45f, 3.55f, 0.4f},
                           {-4.6f, 3.95f, 0.3f},
                           {4.7f, 1.6f, 0.5f},
                           {4.55f, 2.05f, 0.35f}})
        s.Sprite(S + "Bubble.png", x, y, 0, k, 0.85f);
    s.Sprite(S + "Treasure.png", -3.9f, 5.4f, 8, 0.9f);
    // The boss of the chapter, its ripple and its health bar.
    const float bossX = 0.7f, bossY = 3.4f;
    // Comes before the shark so that it spreads underneath it.
    s.Sprite(S + "Ripple.png", bossX, bossY, 0, 3.2f, 0.45f);
    s.Sprite(F + "Shark_1.png", bossX, bossY, -100, 0.72f);
    // Small fish, mid fish and a dark formation.
    s.Sprite(F + "SmallFish01_0.png", -3.6f, 8.0f, -80, 1.0f);
    s.Sprite(F + "SmallFish01_2.png", -2.6f, 8.35f, -84, 0.9f);
    s.Sprite(F + "SmallFish02_1.png", 4.1f, 8.9f, 96, 1.05f);
    s.Sprite(F + "SmallFish03_3.png", -4.4f, 1.0f, -28, 1.0f);
    s.Sprite(F + "SmallFish04_2.png", 4.4f, 0.2f, 62, 1.1f);
    s.Sprite(F + "MidFish03_1.png", -0.8f, 9.0f, -97, 0.9f);
    s.Sprite(F + "MidFish04_3.png", -2.7f, 0.7f, -70, 0.95f);
    for (int i = 0; i < 5; ++i) {
        auto* g = s.Sprite(F + "SmallFish02_" + std::to_string(i % 4) + ".png", 1.4f + i * 0.72f,
                           6.9f + (i % 2) * 0.32f, 88, 1);
        // Replaces the white tint with translucent black, which turns the fish into silhouettes.
        // The scale below replaces the uniform one and narrows them to 0.7 of their height scale.
        g->GetComponent<tw::SpriteRenderer>()->color = {0, 0, 0, 0.45f};
        g->transform().localScale = {0.63f, 0.9f};
    }
    s.Sprite(S + "ShockNet.png", 2.9f, 7.0f, 0, 0.95f, 0.95f);
    // A parrotfish caught in a net, a lionfish in the weakening cloud (the game tints it green).
    s.Sprite(F + "MidFish01_2.png", 2.7f, -0.9f, 40, 0.95f);
    s.Sprite(S + "S_Net2.png", 2.7f, -0.9f, 12, 1.25f, 0.95f);
    s.Sprite(S + "Radiation.png", -3.3f, -1.6f, 0, 1.05f, 0.95f);
    s.Sprite(F + "MidFish02_1.png", -3.2f, -1.5f, -130, 0.9f)->GetComponent<tw::SpriteRenderer>()->color = {0.23529412f,
                                                                                                            1, 0, 1};
    // Coins and diamonds flying up toward the coin counter from a fish just killed.
    for (int i = 0; i < 9; ++i) {
        // Runs from 0 to 1 along the trail. Apart from the sine and cosine wobble, x goes evenly
        // from -1.2 to -4.4 while y climbs with the square of t from 1.9 to 8.5, so the gaps widen
        // toward the top. Indices 3 and 7 are diamonds, and the scale shrinks from 0.95 to 0.65.
        const float t = static_cast<float>(i) / 8;
        s.Sprite(S + (i % 4 == 3 ? "Diamond.png" : "Coin.png"), -1.2f - 3.2f * t + 0.35f * std::sin(t * 7),
                 1.9f + 6.6f * t * t + 0.3f * std::cos(t * 5), 0, 0.95f - 0.3f * t);
    }
    s.Sprite(S + "Sparkle.png", -1.3f, 2.0f, 0, 1.4f);

    // Five cannons in the fire slots at the sea's lower edge, each aiming at a fish.
    const float slotY = -3.3f;
    const int levels[5] = {7, 23, 48, 77, 100};
    // One target per slot, in the same order as the levels. The points repeat fish positions used
    // above, so moving a fish means changing its entry here as well.
    const float targets[5][2] = {{-3.2f, -1.5f}, {-2.7f, 0.7f}, {bossX, bossY}, {2.7f, -0.9f}, {4.4f, 0.2f}};
    for (int i = 0; i < 5; ++i) {
        const float x = -4.32f + i * 2.16f;
        // Ten levels share a tier. Subtracting one first keeps 10 in tier 1 and 100 in tier 10;
        // the levels above give 1, 3, 5, 8 and 10. Base and bullet are chosen by tier, the barrel
        // by level.
        const int tier = (levels[i] - 1) / 10 + 1;
        char base[64], barrel[64], ball[64];
        std::snprintf(base, sizeof base, "CannonBase_%02d.png", tier);
        std::snprintf(barrel, sizeof barrel, "Cannon_%03d.png", levels[i]);
        std::snprintf(ball, sizeof ball, "Bullet_%02d.png", tier);
        // The middle cannon at x = 0 aims at an offset of (0.7, 6.7), which gives about -6
        // degrees, a slight clockwise turn.
        const float a = Facing(x, slotY, targets[i][0], targets[i][1]);
        s.Sprite(U + base, x, slotY, 0, 0.85f);
        // Dividing dx and dy by the length gives the aim direction, used below to place things at
        // set distances from the cannon. The targets all lie above the slots, so the length is
        // never zero.
        const float dx = targets[i][0] - x, dy = targets[i][1] - slotY, len = std::sqrt(dx * dx + dy * dy);
        if (i == 2) {
            // The middle cannon fires the laser at the boss: a beam slice stretched along the aim.
            const float beam = len + 1.2f;
            // The slice is placed at half the beam's length, so that stretching it about its
            // centre leaves one end at the cannon and the other 1.2 units beyond the boss's
            // centre. For the length of about 6.74 the beam is 7.94 and the vertical scale about
            // 19.8.
            s.Sprite(S + "Laser.png", x + dx / len * beam / 2, slotY + dy / len * beam / 2, a, 1)
                ->transform()
                .localScale = {1.3f, beam / 0.4f};
            s.Sprite(S + "LaserFlare.png", x + dx / len * 1.2f, slotY + dy / len * 1.2f, 0, 0.9f);
        } else {
            for (float d : {1.7f, 3.1f}) s.Sprite(B + ball, x + dx / len * d, slotY + dy / len * d, a);
            s.Sprite(S + "MuzzleFlash.png", x + dx / len * 1.15f, slotY + dy / len * 1.15f, a, 0.6f, 0.9f);
        }
        // Drawn after the beam, bullets and flash, so the barrel covers the ends that start inside
        // it.
        s.Sprite(U + barrel, x, slotY, a, 0.85f);
    }
    s.Sprite(S + "FireCross.png", bossX - 0.2f, bossY + 0.8f, 0, 0.9f);

    // Tips as the game shows them: outlined numbers, a critical burst, the combo banner, health bars.
    s.canvas = s.world->CreateChild("Canvas");
    // From here on the canvas exists, which the Picture and Label calls below depend on.
    s.canvas->AddComponent<tw::Canvas>();
    s.Picture(U + "HpBar_BossFrame.png", px(bossX), py(bossY + 2.6f), 320, 36);
    // Shifted left so that the bar empties from the right. Around the frame's centre the fill
    // covers -152 to 88 inside -160 to 160, leaving 8 pixels at the left end. The smaller bar
    // below does the same with 4 pixels.
    s.Picture(U + "HpBar_BossFill.png", px(bossX) - 32, py(bossY + 2.6f), 240, 22);
    s.Picture(U + "HpBar_Frame.png", px(2.7f), py(0.45f), 120, 20);
    s.Picture(U + "HpBar_Fill.png", px(2.7f) - 14, py(0.45f), 84, 12);
    s.Label("+1.25k", px(-1.3f), py(2.6f), 60, {1.0f, 0.86f, 0.25f, 1}, {0.35f, 0.16f, 0.02f, 1}, 5);
    s.Label("-486", px(2.9f), py(0.95f), 50, {1, 1, 1, 1}, {0.55f, 0.05f, 0.08f, 1}, 5);
    s.Picture(U + "Tip_CriticalFrame.png", px(bossX + 2.4f), py(bossY + 1.1f), 270, 135);
    s.Label("-1.94k", px(bossX + 2.4f), py(bossY + 1.1f), 54, {1.0f, 0.95f, 0.35f, 1}, {0.6f, 0.05f, 0.0f, 1}, 5);
    s.Picture(U + "Tip_ComboBanner.png", px(3.0f), py(8.5f), 380, 136);
    s.Label("x12", px(3.0f), py(8.55f), 58, {1, 1, 1, 1}, {0.35f, 0.05f, 0.45f, 1}, 5);

    // Checked once everything has been requested and before rendering, so missing art yields the
    // full list of names and no PNG.
    if (!s.ok) return Fail("mock frame: missing textures:" + s.missing);
    renderer.Render(*s.world);
    if (!renderer.SavePng(outPng.string(), &err)) return Fail(outPng.string() + ": " + err);
    std::printf("rasterize_svg: mock sea frame -> %s\n", outPng.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path src, out, manifest, sheet, pngDir, mock, root;
    std::vector<std::string> assets;
    // Zero leaves the number of threads to RunRasterise.
    unsigned jobs = 0;
    int cell = 160;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and moves the loop's index past it. It
        // returns false at the end of the line; a following option name would be taken as the
        // value.
        auto value = [&](fs::path& to) {
            if (i + 1 >= argc) return false;
            to = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--src") ok = value(src);
        else if (a == "--out") ok = value(out);
        else if (a == "--manifest") ok = value(manifest);
        else if (a == "--sheet") ok = value(sheet);
        else if (a == "--png-dir") ok = value(pngDir);
        else if (a == "--mock") ok = value(mock);
        else if (a == "--assets") {
            // The root path is just a holder for the value; each use appends another asset root,
            // and their order is kept.
            ok = value(root) && !root.empty();
            if (ok) assets.push_back(root.string());
        } else if (a == "--force") force = true;
        else if ((a == "--jobs" || a == "--cell") && i + 1 < argc) {
            // Text that is not a number comes back as 0 and is refused along with negative values.
            // An option with nothing after it does not reach this branch and ends up as unknown
            // below.
            const int v = std::atoi(argv[++i]);
            if (v <= 0) ok = false;
            if (a == "--jobs") jobs = static_cast<unsigned>(v);
            else cell = v;
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            ok = false;
        }
        if (!ok) {
            Usage();
            return Fail("unknown or incomplete argument '" + a + "'");
        }
    }
    // The call returns the formats that are ready, so zero means that PNG support could not be set
    // up.
    if (IMG_Init(IMG_INIT_PNG) == 0) return Fail(std::string("SDL2_image: ") + IMG_GetError());
    int rc;
    // When several modes are given, the sheet goes first, then the mock frame, and the other
    // modes' options are ignored. The comma expression prints the usage and then yields the 1 from
    // Fail.
    if (!sheet.empty()) {
        rc = pngDir.empty() ? (Usage(), Fail("--sheet needs --png-dir")) : RunSheet(sheet, pngDir, cell);
    } else if (!mock.empty()) {
        rc = assets.empty() ? (Usage(), Fail("--mock needs --assets")) : RunMock(mock, assets);
    } else if (src.empty() || out.empty()) {
        Usage();
        rc = Fail("--src and --out are required");
    } else {
        rc = RunRasterise(src, out, manifest, jobs, force);
    }
    // The modes return here instead of exiting, so SDL2_image is shut down after a failed run too.
    IMG_Quit();
    return rc;
}
