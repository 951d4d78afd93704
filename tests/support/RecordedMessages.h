// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Records every message box shown while it lives and answers questions
// with scripted buttons; puts the previous handler back when it ends.
//
//   RecordedMessages boxes;            // answers IdNo / IdCancel / IdOk
//   boxes.Answer(IdYes);               // the next question gets Yes
//   boxes.AnswerAlways(IdYes);         // every question after the queue
//   ... code under test ...
//   ASSERT_EQ(boxes.Count(), 1u);
//   EXPECT_EQ(boxes[0].kind, MbError);
//   EXPECT_STREQ(boxes[0].text.c_str(), "Cannot update VELKORA.INI");

#include "app/MessageBoxes.h"
#include "util/Cp932.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class RecordedMessages {
public:
    struct Box {
        MessageBoxKind kind;
        std::string title; // CP932
        std::string text;  // CP932 ('?' for what it cannot hold)
        std::string utf8;  // the text as shown
        std::vector<std::string> buttons; // captions as shown (UTF-8)
        bool english = false;             // the language of text and buttons
    };

    RecordedMessages()
    {
        previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& box) { return Show(box); });
    }
    ~RecordedMessages() { SetMessageBoxHandler(previous_); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    // Queues the button for the next question (YesNoBox, SaveDiscardCancelBox);
    // plain boxes in between do not take from the queue.
    void Answer(int button) { answers_.push_back(button); }
    // Button for questions when the queue is empty; by default No (YesNoBox)
    // and Cancel (SaveDiscardCancelBox).
    void AnswerAlways(int button) { fallback_ = button; }
    // Runs inside the handler, while the box is "showing" (e.g. to ask for
    // another box and see it refused).
    void OnShow(std::function<void()> action) { onShow_ = std::move(action); }

    std::size_t Count() const { return boxes_.size(); }
    bool Empty() const { return boxes_.empty(); }
    const Box& operator[](std::size_t i) const { return boxes_.at(i); }
    const std::vector<Box>& Boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }

private:
    int Show(const MessageBoxRequest& box)
    {
        const MessageBoxKind kind = box.kind;
        boxes_.push_back(Box{kind, Utf8ToCp932(box.title.c_str()), Utf8ToCp932(box.text.c_str()), box.text, box.buttons,
                             box.english});
        if (onShow_) {
            auto action = std::move(onShow_);
            onShow_ = nullptr;
            action();
        }
        if (kind != MbYesNo && kind != MbSaveDiscardCancel)
            return IdOk;
        if (!answers_.empty()) {
            int button = answers_.front();
            answers_.pop_front();
            return button;
        }
        if (fallback_)
            return fallback_;
        return kind == MbYesNo ? IdNo : IdCancel;
    }

    MessageBoxHandler previous_;
    std::vector<Box> boxes_;
    std::deque<int> answers_;
    int fallback_ = 0;
    std::function<void()> onShow_;
};
