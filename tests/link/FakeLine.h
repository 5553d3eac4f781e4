#pragma once

#include "link/ByteLine.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

// A scripted stand-in for the serial line. Reads hand out queued reply bytes;
// a read asking for more than is queued takes what there is and fails, as a
// timeout would. Every write is recorded; expected writes, when given, are
// checked frame by frame. Single calls can be made to fail.
class FakeLine : public ByteLine {
public:
    using Responder = std::function<void(const std::vector<std::uint8_t>& frame, FakeLine& line)>;

    ~FakeLine() override {
        for (const auto& frame : expected_) {
            ADD_FAILURE() << "expected write never came: " << ToHex(frame);
        }
    }

    void QueueReply(const std::vector<std::uint8_t>& bytes) {
        replies_.insert(replies_.end(), bytes.begin(), bytes.end());
    }
    void QueueReply(std::string_view hex) { QueueReply(FromHex(hex)); }
    void ClearReplies() { replies_.clear(); }
    std::size_t PendingReplyBytes() const { return replies_.size(); }

    // The next writes must be these frames, in order.
    void ExpectWrite(const std::vector<std::uint8_t>& frame) { expected_.push_back(frame); }
    void ExpectWrite(std::string_view hex) { ExpectWrite(FromHex(hex)); }

    // Makes the call with this number (0 = the first Write/Read ever) fail
    // without moving any byte.
    void FailWriteCall(std::size_t index) { failWrites_.insert(index); }
    void FailReadCall(std::size_t index) { failReads_.insert(index); }

    // Called after each successful write with the frame; can queue the reply.
    void SetResponder(Responder responder) { responder_ = std::move(responder); }

    bool Write(std::size_t count, const std::uint8_t* bytes) override {
        const std::size_t call = writeCalls_++;
        if (failWrites_.count(call)) {
            return false;
        }
        std::vector<std::uint8_t> frame(bytes, bytes + count);
        if (!expected_.empty()) {
            EXPECT_EQ(ToHex(expected_.front()), ToHex(frame)) << "write #" << call;
            expected_.pop_front();
        }
        writes_.push_back(frame);
        if (responder_) {
            responder_(frame, *this);
        }
        return true;
    }

    bool Read(std::size_t count, std::uint8_t* buffer) override {
        const std::size_t call = readCalls_++;
        readSizes_.push_back(count);
        if (failReads_.count(call)) {
            return false;
        }
        const std::size_t available = std::min(count, replies_.size());
        std::copy_n(replies_.begin(), available, buffer);
        replies_.erase(replies_.begin(), replies_.begin() + available);
        return available == count;
    }

    // Successful writes, one entry per call.
    const std::vector<std::vector<std::uint8_t>>& Writes() const { return writes_; }
    // All bytes of the successful writes, in order.
    std::vector<std::uint8_t> Written() const {
        std::vector<std::uint8_t> all;
        for (const auto& frame : writes_)
            all.insert(all.end(), frame.begin(), frame.end());
        return all;
    }
    // The byte count asked for by every read call, failed ones included.
    const std::vector<std::size_t>& ReadSizes() const { return readSizes_; }
    std::size_t WriteCalls() const { return writeCalls_; }
    std::size_t ReadCalls() const { return readCalls_; }

private:
    std::deque<std::uint8_t> replies_;
    std::deque<std::vector<std::uint8_t>> expected_;
    std::set<std::size_t> failWrites_;
    std::set<std::size_t> failReads_;
    Responder responder_;
    std::vector<std::vector<std::uint8_t>> writes_;
    std::vector<std::size_t> readSizes_;
    std::size_t writeCalls_ = 0;
    std::size_t readCalls_ = 0;
};
