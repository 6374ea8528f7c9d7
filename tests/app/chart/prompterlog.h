#pragma once

// A Prompter for tests: records every question and message and answers from a queue
// (Yes when the queue is empty).

#include "chart/prompter.h"

#include <QStringList>

struct PrompterLog
{
    QStringList questions;
    QStringList messages;
    QList<bool> answers;

    vorlanta::Prompter prompter()
    {
        vorlanta::Prompter p;
        p.ask = [this](const QString &q, bool) {
            questions << q;
            return answers.isEmpty() ? true : answers.takeFirst();
        };
        p.tell = [this](const vorlanta::Outcome &o) { messages << o.message; };
        return p;
    }
    void clear()
    {
        questions.clear();
        messages.clear();
        answers.clear();
    }
};
