#include "support/movie_tools.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>

extern char** environ;

namespace pxv::test {

std::string RunTool(const std::vector<std::string>& arguments, int* status) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "pipe failed";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string out;
  char buffer[65536];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, std::size_t(n));
  close(pipeFds[0]);
  int wstatus = 0;
  if (spawned == 0) waitpid(pid, &wstatus, 0);
  if (status) *status = spawned != 0 ? -1 : WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return out;
}

std::vector<TProbedStream> Probe(const std::string& movie) {
  const std::string json = RunTool({"ffprobe", "-v", "error", "-count_packets", "-show_entries",
                                    "stream=codec_name,codec_tag_string,width,height,pix_fmt,r_frame_rate,"
                                    "nb_frames,nb_read_packets",
                                    "-of", "json", movie});
  std::vector<TProbedStream> streams;
  const QJsonArray array = QJsonDocument::fromJson(QByteArray::fromStdString(json))["streams"].toArray();
  for (const QJsonValue& value : array) {
    const QJsonObject o = value.toObject();
    TProbedStream s;
    s.Codec = o["codec_name"].toString().toStdString();
    s.Tag = o["codec_tag_string"].toString().toStdString();
    s.PixelFormat = o["pix_fmt"].toString().toStdString();
    s.Rate = o["r_frame_rate"].toString().toStdString();
    s.Width = o["width"].toInt();
    s.Height = o["height"].toInt();
    s.Frames = o["nb_frames"].toString("-1").toLongLong();
    s.Packets = o["nb_read_packets"].toString("-1").toLongLong();
    streams.push_back(s);
  }
  return streams;
}

std::string DecodeErrors(const std::string& movie) {
  int status = 0;
  std::string out = RunTool({"ffmpeg", "-nostdin", "-v", "error", "-xerror", "-i", movie, "-f", "null", "-"}, &status);
  if (status != 0 && out.empty()) out = "exit status " + std::to_string(status);
  return out;
}

std::vector<std::uint8_t> DecodedFrames(const std::string& movie, const std::string& pixFormat) {
  const std::string out = RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", movie, "-f", "rawvideo",
                                   "-pix_fmt", pixFormat, "-"});
  return {out.begin(), out.end()};
}

std::string SoundMd5(const std::string& file) {
  return RunTool({"ffmpeg", "-nostdin", "-v", "error", "-i", file, "-map", "0:a", "-f", "md5", "-"});
}

TBitmap SmoothPicture(int width, int height, unsigned seed) {
  TBitmap picture(width, height, TPixelFormat::pf24bit);
  const double phase = seed * 0.7;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = picture.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const double u = double(x) / width, v = double(y) / height;
      row[3 * x] = std::uint8_t(127 + 100 * std::sin(6 * u + phase));
      row[3 * x + 1] = std::uint8_t(127 + 100 * std::cos(5 * v - phase));
      row[3 * x + 2] = std::uint8_t(127 + 100 * std::sin(4 * (u + v) + 2 * phase));
    }
  }
  return picture;
}

std::vector<std::uint8_t> PackedPixels(const TBitmap& picture24, int bitCount) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < picture24.Height(); ++y) {
    const std::uint8_t* row = picture24.ScanLine(y);
    for (int x = 0; x < picture24.Width(); ++x) {
      const std::uint8_t b = row[3 * x], g = row[3 * x + 1], r = row[3 * x + 2];
      if (bitCount == 24) {
        out.insert(out.end(), {b, g, r});
      } else {
        const unsigned word = unsigned(r >> 3) << 10 | unsigned(g >> 3) << 5 | unsigned(b >> 3);
        out.insert(out.end(), {std::uint8_t(word), std::uint8_t(word >> 8)});
      }
    }
  }
  return out;
}

namespace {
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
}  // namespace

std::vector<std::uint8_t> BuildWave(const std::vector<TWaveChunk>& chunks) {
  std::vector<std::uint8_t> body{'W', 'A', 'V', 'E'};
  for (const TWaveChunk& chunk : chunks) {
    body.insert(body.end(), chunk.Id.begin(), chunk.Id.end());
    PutU32(body, std::uint32_t(chunk.Body.size()));
    body.insert(body.end(), chunk.Body.begin(), chunk.Body.end());
    if (chunk.Body.size() & 1) body.push_back(0);
  }
  std::vector<std::uint8_t> file{'R', 'I', 'F', 'F'};
  PutU32(file, std::uint32_t(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

std::vector<std::uint8_t> FormatBody(std::size_t size, int channels, int rate, int bitsPerSample) {
  const int blockAlign = channels * bitsPerSample / 8;
  std::vector<std::uint8_t> body;
  PutU16(body, size == 40 ? 0xFFFE : 1);  // WAVE_FORMAT_EXTENSIBLE or PCM
  PutU16(body, unsigned(channels));
  PutU32(body, std::uint32_t(rate));
  PutU32(body, std::uint32_t(rate * blockAlign));
  PutU16(body, unsigned(blockAlign));
  PutU16(body, unsigned(bitsPerSample));
  if (size >= 18) PutU16(body, unsigned(size - 18));
  if (size == 40) {
    PutU16(body, unsigned(bitsPerSample));
    PutU32(body, channels == 2 ? 3 : 4);  // front left and right, or centre
    const std::uint8_t pcm[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    body.insert(body.end(), pcm, pcm + 16);
  }
  while (body.size() < size) body.push_back(std::uint8_t(0xA0 + body.size()));
  return body;
}

std::vector<std::uint8_t> Samples(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> out(count);
  for (auto& b : out) b = std::uint8_t(random());
  return out;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace pxv::test
