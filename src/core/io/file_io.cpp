#include "io/file_io.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "io/input_file.h"
#include "util/text.h"

namespace fs = std::filesystem;

namespace zr4::io {

namespace {

IoFaultHook& faultHook() {
  static IoFaultHook hook;
  return hook;
}

std::optional<std::string> injectedFault(IoStep step, const std::string& path) {
  if (!faultHook()) return std::nullopt;
  return faultHook()(step, path);
}

Error ioError(const std::string& what, const std::string& path, const std::string& reason) {
  return Error{what + " " + path + ": " + reason};
}

std::string errnoText() { return std::strerror(errno); }

std::string tempPathFor(const std::string& target) {
  static std::mt19937_64 rng{std::random_device{}()};
  fs::path p(target);
  std::string name = "." + p.filename().string() + kTempMarker + std::to_string(rng() % 1000000000ULL);
  return (p.parent_path() / name).string();
}

// Writes one temporary file completely and flushes it to disk.
Status writeTemp(const std::string& tempPath, const std::string& bytes) {
  if (auto fault = injectedFault(IoStep::Create, tempPath)) return ioError("Cannot create", tempPath, *fault);
  std::FILE* f = std::fopen(tempPath.c_str(), "wb");
  if (!f) return ioError("Cannot create", tempPath, errnoText());
  constexpr size_t kChunk = 64 * 1024;
  size_t done = 0;
  auto fail = [&](const std::string& what, const std::string& reason) {
    std::fclose(f);
    std::error_code ec;
    fs::remove(tempPath, ec);
    return Status(ioError(what, tempPath, reason));
  };
  do {
    size_t n = std::min(kChunk, bytes.size() - done);
    if (auto fault = injectedFault(IoStep::Write, tempPath)) return fail("Cannot write", *fault);
    if (n > 0 && std::fwrite(bytes.data() + done, 1, n, f) != n) return fail("Cannot write", errnoText());
    done += n;
  } while (done < bytes.size());
  if (auto fault = injectedFault(IoStep::Flush, tempPath)) return fail("Cannot write", *fault);
  if (std::fflush(f) != 0) return fail("Cannot write", errnoText());
#ifndef _WIN32
  if (::fsync(fileno(f)) != 0) return fail("Cannot write", errnoText());
#endif
  if (auto fault = injectedFault(IoStep::Close, tempPath)) return fail("Cannot write", *fault);
  if (std::fclose(f) != 0) {
    std::error_code ec;
    fs::remove(tempPath, ec);
    return ioError("Cannot write", tempPath, errnoText());
  }
  return {};
}

// Removes files in the target's folder that have the target's name in another letter case.
void removeCaseVariants(const fs::path& target) {
  std::error_code ec;
  fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::vector<fs::path> variants;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    const fs::path& p = entry.path();
    if (p.filename() != target.filename() && equalsNoCase(p.filename().string(), target.filename().string()) &&
        !fs::equivalent(p, target, ec)) {
      variants.push_back(p);
    }
  }
  for (const fs::path& p : variants) fs::remove(p, ec);
}

void syncFolder([[maybe_unused]] const fs::path& target) {
#ifndef _WIN32
  fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::FILE* d = std::fopen(dir.string().c_str(), "r");
  if (d) {
    ::fsync(fileno(d));
    std::fclose(d);
  }
#endif
}

}  // namespace

Result<std::string> readFile(const std::string& path) { return readFileHead(path, SIZE_MAX); }

Result<std::string> readFileHead(const std::string& path, size_t maxBytes) {
  return readRegularFileHead(path, maxBytes);
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  bool pending = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(current));
      current.clear();
      pending = false;
      // CR LF and LF CR are each one line end.
      const char pair = c == '\r' ? '\n' : '\r';
      if (i + 1 < text.size() && text[i + 1] == pair) ++i;
    } else {
      current.push_back(c);
      pending = true;
    }
  }
  if (pending) lines.push_back(std::move(current));
  return lines;
}

std::string joinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  size_t total = 0;
  for (const std::string& l : lines) total += l.size() + 2;
  out.reserve(total);
  for (const std::string& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

Status writeFilesSafely(const std::vector<FileContent>& files) {
  std::vector<std::string> temps;
  auto removeTemps = [&temps](size_t from) {
    std::error_code ec;
    for (size_t i = from; i < temps.size(); ++i) fs::remove(temps[i], ec);
  };
  for (const FileContent& file : files) {
    temps.push_back(tempPathFor(file.path));
    Status s = writeTemp(temps.back(), file.bytes);
    if (!s) {
      temps.pop_back();
      removeTemps(0);
      return s;
    }
  }

  // A second link to each target that is about to be replaced, so that a failed later rename can put
  // every earlier target back and the files stay a matching set.
  std::vector<std::string> backups(files.size());
  auto removeBackups = [&backups] {
    std::error_code ec;
    for (const std::string& b : backups)
      if (!b.empty()) fs::remove(b, ec);
  };
  for (size_t i = 0; i < files.size() && files.size() > 1; ++i) {
    std::error_code ec;
    if (!fs::exists(files[i].path, ec)) continue;
    std::string backup = tempPathFor(files[i].path);
    fs::create_hard_link(files[i].path, backup, ec);
    if (ec) {
      ec.clear();
      fs::copy_file(files[i].path, backup, ec);
    }
    if (ec) {
      removeBackups();
      removeTemps(0);
      return ioError("Cannot keep a copy of", files[i].path, ec.message());
    }
    backups[i] = backup;
  }
  auto rollBack = [&](size_t failed) {
    std::error_code ec;
    for (size_t j = 0; j < failed; ++j) {
      if (backups[j].empty()) {
        fs::remove(files[j].path, ec);
      } else {
        fs::rename(backups[j], files[j].path, ec);
        if (!ec) backups[j].clear();
      }
    }
  };

  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& target = files[i].path;
    std::error_code ec;
    std::optional<std::string> fault = injectedFault(IoStep::Rename, target);
    if (!fault) {
      fs::rename(temps[i], target, ec);
      if (ec) fault = ec.message();
    }
    if (fault) {
      rollBack(i);
      removeTemps(i);
      removeBackups();
      return ioError("Cannot replace", target, *fault);
    }
  }
  removeBackups();
  for (const FileContent& file : files) {
    removeCaseVariants(fs::path(file.path));
    syncFolder(fs::path(file.path));
  }
  return {};
}

Status writeFileSafely(const std::string& path, const std::string& bytes) {
  return writeFilesSafely({FileContent{path, bytes}});
}

void setIoFaultHook(IoFaultHook hook) { faultHook() = std::move(hook); }

}  // namespace zr4::io
