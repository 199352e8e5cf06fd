#include "ZAVFrame.h"

#include <QtEndian>
#include <QtTest>

// The frame reader gets bytes as the socket hands them over; whatever the chunking, it must
// deliver every valid frame once, in order, and skip bad data without stalling.
class FrameTest : public QObject
{
    Q_OBJECT

private:
    static QByteArray frame(const QByteArray &payload)
    {
        return ZAVFrame::encode(payload.constData(), payload.size());
    }

    // A frame whose length field says `length` whatever follows.
    static QByteArray rawFrame(qint32 length, const QByteArray &rest)
    {
        QByteArray bytes(ZAVFrame::kMagic, 4);
        char field[4];
        qToBigEndian<qint32>(length, field);
        return QByteArray(4, '\0') + bytes + QByteArray(field, 4) + rest;
    }

    static QList<QByteArray> feed(const QList<QByteArray> &chunks)
    {
        SocketPacket packet;
        QList<QByteArray> out;
        for (const QByteArray &chunk : chunks) {
            packet.append(chunk);
            QByteArray payload;
            while (packet.takePayload(&payload))
                out << payload;
        }
        return out;
    }

    static QList<QByteArray> bytewise(const QByteArray &stream)
    {
        QList<QByteArray> chunks;
        for (char c : stream)
            chunks << QByteArray(1, c);
        return chunks;
    }

private slots:
    void encodesTheDocumentedExample()
    {
        // A kernel-extension status query: type 2001 and one zero byte.
        const QByteArray record = QByteArray::fromHex("D10700000000000000");
        QCOMPARE(frame(record).toHex(' '),
                 QByteArray("00 00 00 11 88 55 88 ff 00 00 00 09 d1 07 00 00 00 00 00 00 00"));
    }

    void chunkings_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("expected");

        const QByteArray a = "first record";
        const QByteArray b = QByteArray(4234, 'b'); // the largest record
        const QByteArray both = frame(a) + frame(b);

        QTest::newRow("two frames in one read") << QList<QByteArray>{both} << QList<QByteArray>{a, b};
        QTest::newRow("byte by byte") << bytewise(both) << QList<QByteArray>{a, b};
        QTest::newRow("split inside the magic")
            << QList<QByteArray>{both.left(6), both.mid(6)} << QList<QByteArray>{a, b};
        QTest::newRow("split inside the length")
            << QList<QByteArray>{both.left(10), both.mid(10)} << QList<QByteArray>{a, b};
        QTest::newRow("garbage before the magic")
            << QList<QByteArray>{"\x88\x55\x88garbage\x88" + frame(a)} << QList<QByteArray>{a};
        QTest::newRow("length 0 then a valid frame")
            << QList<QByteArray>{rawFrame(0, "xyz") + frame(a)} << QList<QByteArray>{a};
        QTest::newRow("length -5 then a valid frame")
            << QList<QByteArray>{rawFrame(-5, QByteArray()), frame(a)} << QList<QByteArray>{a};
        QTest::newRow("length above the largest record")
            << QList<QByteArray>{rawFrame(4235, QByteArray(100, 'x')), frame(b)}
            << QList<QByteArray>{b};
        QTest::newRow("huge length does not wait for data")
            << QList<QByteArray>{rawFrame(0x7fffffff, QByteArray()) + frame(a)}
            << QList<QByteArray>{a};
        QTest::newRow("payload containing the magic")
            << QList<QByteArray>{frame(QByteArray(ZAVFrame::kMagic, 4) + "tail")}
            << QList<QByteArray>{QByteArray(ZAVFrame::kMagic, 4) + "tail"};
        const QByteArray magicRun = QByteArray(ZAVFrame::kMagic, 4).repeated(100000);
        const QByteArray flood = magicRun + "sep" + frame(a) + magicRun + "sep" + frame(b) + magicRun;
        QTest::newRow("frames among runs of repeated magic")
            << QList<QByteArray>{flood} << QList<QByteArray>{a, b};
        QList<QByteArray> pieces;
        for (int at = 0; at < flood.size(); at += 1001)
            pieces << flood.mid(at, 1001);
        QTest::newRow("the same in odd-sized reads") << pieces << QList<QByteArray>{a, b};
        QTest::newRow("incomplete frame waits")
            << QList<QByteArray>{frame(a).left(15)} << QList<QByteArray>{};
    }

    void chunkings()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, expected);
        QCOMPARE(feed(chunks), expected);
    }

    void frameIsDeliveredWhenItsLastByteArrives()
    {
        SocketPacket packet;
        const QByteArray bytes = frame("abc");
        QByteArray payload;
        packet.append(bytes.left(bytes.size() - 1));
        QVERIFY(!packet.takePayload(&payload));
        packet.append(bytes.right(1));
        QVERIFY(packet.takePayload(&payload));
        QCOMPARE(payload, QByteArray("abc"));
        QVERIFY(!packet.takePayload(&payload));
        QCOMPARE(packet.bufferedSize(), 0);
    }

    void bytesWithoutMagicDoNotAccumulate()
    {
        SocketPacket packet;
        QByteArray payload;
        for (int i = 0; i < 1000; ++i) {
            packet.append(QByteArray(1024, char(i % 0x80)));
            QVERIFY(!packet.takePayload(&payload));
        }
        QVERIFY(packet.bufferedSize() <= 3);
        // A magic split across the kept tail and the next read is still found.
        const QByteArray next = frame("after noise");
        packet.append("\x01\x02" + next.left(6));
        QVERIFY(!packet.takePayload(&payload));
        packet.append(next.mid(6));
        QVERIFY(packet.takePayload(&payload));
        QCOMPARE(payload, QByteArray("after noise"));
    }
};

QTEST_APPLESS_MAIN(FrameTest)
#include "tst_frame.moc"
