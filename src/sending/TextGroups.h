#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "sending/SendRequest.h"

namespace tarnwick {

// One request of a personalised send: numbers that all get the same text.
struct TextBatch {
    QString numbers;  // comma-separated, at most 50
    QString text;
};

// Recipients whose texts are identical share requests: the texts in the order they
// first appear, each text's numbers in their order, cut into requests as a list of
// them alone would be (one request below 50 numbers, else batches of 50). A send
// whose recipients all get one text makes exactly the requests of that list.
QList<TextBatch> batchesByText(const QList<PersonalText> &recipients);

// The distinct texts of the recipients in the order they first appear, with their
// numbers comma-separated.
QList<TextBatch> groupsByText(const QList<PersonalText> &recipients);

// The recipients of batches: each number of a batch with the batch's text.
QList<PersonalText> recipientsOf(const QStringList &batches, const QStringList &texts);

}  // namespace tarnwick
