#pragma once

#include <QString>

// A pseudo-terminal pair for the unit's end of the line. The unit serves the
// master; the program opens the slave as its serial device.
//
// The unit keeps a descriptor of the slave open itself, so that the master
// does not report a hang-up while the program has the slave closed, and the
// slave's raw line settings survive the program's reopening.
class SimPty {
public:
    SimPty() = default;
    ~SimPty() { Close(); }
    SimPty(const SimPty&) = delete;
    SimPty& operator=(const SimPty&) = delete;

    bool Open(QString* error);
    void Close();
    bool IsOpen() const { return master_ >= 0; }
    // Non-blocking master descriptor.
    int Fd() const { return master_; }
    QString SlavePath() const { return slavePath_; }
    // Clears the exclusive-use mark a program may have put on the slave. The
    // mark outlives the program's descriptor while the master is open, and
    // would refuse the program's own reopening of the line.
    void ReleaseExclusive() const;

private:
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
};
