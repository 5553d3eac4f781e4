#pragma once

#include "link/ByteLine.h"
#include "model/BlockSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

// The program's only speaker on the line to the unit: one request frame, one
// fixed-size reply, checksums so that every frame sums to 0xFF. Also holds the
// read and write images that the whole-set transfers (block_image) fill and send.
class BlockLink {
public:
    static constexpr std::size_t kReadImageSize = 101;
    static constexpr std::size_t kWriteImageSize = 92;
    using ReadImage = std::array<std::uint8_t, kReadImageSize>;
    using WriteImage = std::array<std::uint8_t, kWriteImageSize>;

    explicit BlockLink(ByteLine& line);

    BlockLink(const BlockLink&) = delete;
    BlockLink& operator=(const BlockLink&) = delete;

    // Single exchanges. All return true on success; on failure the destination
    // keeps its content.
    bool ReadBlock(std::uint8_t code, std::size_t n, std::uint8_t* dst);
    bool WriteBlock(std::uint8_t code, std::size_t n, const std::uint8_t* src);
    bool CommitEeprom();
    bool WriteDisplay(std::uint8_t backlight, std::uint8_t contrast, std::uint8_t windows,
                      const std::array<std::uint8_t, 4>& params);
    bool SetPwmOutput(std::uint8_t channel, std::uint8_t value);
    bool WriteState(std::uint8_t value, std::uint8_t mask);

    // Data length of read block `code` (0..10), 0 for an unknown code.
    static std::size_t ReadBlockLength(std::uint8_t code);
    // Data length of write block `code` (0..7), 0 for an unknown code.
    static std::size_t WriteBlockLength(std::uint8_t code);

    // Called before each block of a whole-set transfer with its number
    // (1-based) and the number of blocks.
    using BlockStep = std::function<void(int number, int count)>;
    // Why the last exchange failed: the line's reason, or that the unit's
    // reply came whole but damaged (a wrong length byte or checksum).
    QString FailureReason() const {
        return frameFailure_.isEmpty() ? line_.FailureReason() : frameFailure_;
    }
    // The line could not be opened because another program holds it.
    bool LineHeldByAnotherProgram() const { return line_.HeldByAnotherProgram(); }

    ReadImage& readImage() { return readImage_; }
    const ReadImage& readImage() const { return readImage_; }
    WriteImage& writeImage() { return writeImage_; }
    const WriteImage& writeImage() const { return writeImage_; }

private:
    // Sends a fixed special-command frame and checks its two-byte
    // acknowledgement. Takes the lock.
    bool ShortCommand(const std::uint8_t* frame, std::size_t size, std::uint8_t ack0,
                      std::uint8_t ack1);
    // Reads and discards `count` bytes after a reply that started wrong, so
    // that the rest of it does not spoil the next exchange. Called locked.
    void Drain(std::size_t count);

    // Notes that the reply arrived but was not the one expected.
    bool Damaged(const char* what);

    ByteLine& line_;
    std::mutex lock_;
    QString frameFailure_;
    ReadImage readImage_{};
    WriteImage writeImage_{};
};
