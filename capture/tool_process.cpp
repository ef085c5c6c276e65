#include "capture/tool_process.h"

#include <QProcess>
#include <QStandardPaths>

namespace pxv {

bool ToolFound(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

std::optional<QByteArray> RunTool(const TToolCommand& command, int timeoutMs) {
  const QString path = QStandardPaths::findExecutable(command.Program);
  if (path.isEmpty()) return std::nullopt;
  QProcess process;
  process.setStandardInputFile(QProcess::nullDevice());
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.start(path, command.Arguments, QIODevice::ReadOnly);
  if (!process.waitForStarted(timeoutMs)) return std::nullopt;
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished(1000);
    return std::nullopt;
  }
  return process.readAllStandardOutput();
}

}  // namespace pxv
