#pragma once
#include <QProcess>
#include <QString>
#include <functional>

// The built Kexora6 (or Kexora6Player) run as an operator runs it, offscreen, in a test's program
// folder, and watched as it runs: what it writes to its output, its resident memory and whether
// a thread of it waits to open a FIFO. Every wait has a deadline and stops at once at a fault, so
// a case fails by its own name and nothing is left running (the destructor kills what still runs).
class ProgramProcess {
 public:
  explicit ProgramProcess(const QString& programFolder, const QString& executable = QStringLiteral("Kexora6"));
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  // The environment it starts with: the test's own, the program folder as KEXORA_HOME, offscreen.
  QProcessEnvironment& environment() { return env_; }
  // Turns the remote control on at a free port with the PIN 804179 (the settings row and the
  // [BOARD] keys of the program folder), so the test can drive and read the running program.
  void prepareRemote();
  bool start();

  // One request to the remote control; the reply, or "" when none came.
  QString request(const QString& query);
  // A command, asked again until the program answers it (false on a fault or after timeoutMs).
  // The first after a start waits for the start too: on two busy cores, for the sanitized program,
  // more than a minute.
  bool command(const QString& query, const QString& answered, int timeoutMs = 180000);

  // Lets the event loop run until done() holds (true), or a fault is seen, the program ends, or
  // timeoutMs pass (false; fault() says which).
  bool watch(const std::function<bool()>& done, int timeoutMs);
  // What kept the last watch from its condition; "" when it held.
  QString fault() const { return fault_; }

  // Sends the signal and waits for the program to end: "" when it ended in order (exit code 0),
  // else what happened instead.
  QString endWith(int signal, int timeoutMs = 30000);

  // Everything it wrote to its output and error output so far.
  QString output();
  bool running() const { return process_.state() != QProcess::NotRunning; }
  qint64 pid() const { return process_.processId(); }

  static constexpr qint64 kMemoryMb = 2000;

 private:
  QString folder_, executable_;
  QProcessEnvironment env_;
  QProcess process_;
  QByteArray output_;
  QString fault_;
  quint16 port_ = 0;
};
