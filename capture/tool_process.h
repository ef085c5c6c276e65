#pragma once
// Running one of the desktop's own tools: found on PATH, started directly with
// an argument list (never through a shell, so no character of an argument can
// change what runs), and given a time limit.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace pxv {

struct TToolCommand {
  QString Program;  // a bare name, looked up on PATH
  QStringList Arguments;
  bool operator==(const TToolCommand&) const = default;
};

// How long a tool may take before it is killed.
constexpr int kToolTimeoutMs = 10000;

// Whether the program is on PATH.
bool ToolFound(const QString& program);

// Runs the command and waits for it, at most timeoutMs; a tool still running
// then is killed. Returns its standard output, or nothing when it could not be
// started or did not finish in time. Its exit code is not judged.
std::optional<QByteArray> RunTool(const TToolCommand& command, int timeoutMs = kToolTimeoutMs);

}  // namespace pxv
