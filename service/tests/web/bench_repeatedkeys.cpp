// Benchmark (not a test): the service's memory over 100 hostile update answers of 64 KiB, each
// repeating the key "data" (with an object, whose memory Qt's parser loses) about 4,000 times. Prints the resident set's growth when the answers
// are read as the service reads them, and when Qt's JSON parser is given them directly.
#include "ResidentMemory.h"
#include "VendorAnswer.h"

#include <QFile>
#include <QJsonDocument>
#include <cstdio>

namespace {

template <typename Read>
qint64 growthKiB(const QByteArray &answer, Read read)
{
    read(answer); // first use: allocator and Qt's own caches
    const qint64 before = residentKiB();
    for (int i = 0; i < 100; ++i)
        read(answer);
    return residentKiB() - before;
}

} // namespace

int main()
{
    QByteArray answer = R"({"code":1)";
    while (answer.size() < 65536 - 16)
        answer += R"(,"data":{"v":1})";
    answer += '}';
    const int repeats = answer.count("\"data\"");

    const qint64 service = growthKiB(answer, [](const QByteArray &a) { VendorAnswer::fromBody(a); });
    const qint64 parser = growthKiB(answer, [](const QByteArray &a) { QJsonDocument::fromJson(a); });
    std::printf("100 answers of %d bytes, \"data\" %d times each\n", int(answer.size()), repeats);
    std::printf("  read as the service reads them: resident set +%lld KiB\n", service);
    std::printf("  Qt's JSON parser directly:       resident set +%lld KiB\n", parser);
    return 0;
}
