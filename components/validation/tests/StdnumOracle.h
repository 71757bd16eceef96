#pragma once
// The public check-digit rules of the python3-stdnum package as an outside
// oracle: one Python run judges a whole list of candidates.

#include <QString>
#include <QStringList>
#include <optional>

namespace testoracle {

// Runs the Python body over the candidates (one a line, in a temporary
// file). The body sees `stdnum` imported and `lines`, the candidates, and
// prints one line per candidate. Returns the printed lines, or nullopt with
// the reason in why when no Python with stdnum is found or the run fails.
std::optional<QStringList> runStdnum(const QString& body, const QStringList& candidates, QString* why);

} // namespace testoracle

// Skips the calling test when the oracle cannot run.
#define ZKQ_STDNUM_OR_SKIP(var, body, candidates)                                   \
    QString var##_why;                                                             \
    const auto var##_opt = testoracle::runStdnum(body, candidates, &var##_why);    \
    if (!var##_opt && var##_why.startsWith(u"stdnum run failed"))                 \
        FAIL() << var##_why.toStdString();                                         \
    if (!var##_opt) GTEST_SKIP() << var##_why.toStdString();                       \
    const QStringList& var = *var##_opt;                                           \
    ASSERT_EQ(var.size(), (candidates).size())
