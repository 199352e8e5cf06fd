#include "TesTextStyle.h"

#include <QDebug>
#include <QFontDatabase>

namespace {

// The family the roles ask for when a face file could not be loaded.
const QString kFamily = QStringLiteral("HarmonyOS Sans SC");

QFont plain(int pixelSize, int weight = -1)
{
    QFont font;
    font.setPixelSize(pixelSize);
    if (weight >= 0)
        font.setWeight(weight);
    return font;
}

QFont harmony(const QString &family, const char *styleName, int pixelSize, int weight,
              QFont::StyleStrategy strategy = QFont::PreferAntialias)
{
    QFont font;
    font.setFamily(family);
    font.setStyleName(QString::fromLatin1(styleName));
    font.setPixelSize(pixelSize);
    if (weight >= 0)
        font.setWeight(weight);
    font.setStyleHint(QFont::SansSerif, strategy);
    return font;
}

} // namespace

TesTextStyle::TesTextStyle(QObject *parent) : QObject(parent)
{
    // Returns the family the font database reports for the face file, so the roles select the
    // shipped face under whatever family name the file carries. A failed load is the kit's only
    // font message, logged with this constructor's location.
    const auto addFont = [](const char *file) {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/qt/qml/Tessella/Font/") + QLatin1String(file));
        if (id == -1) {
            QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO).info() << "字体倒入失败";
            return kFamily;
        }
        return QFontDatabase::applicationFontFamilies(id).value(0, kFamily);
    };

    setCaption(plain(12));
    setBody(plain(13));
    setBodyStrong(plain(13, QFont::DemiBold));
    setSubtitle(plain(20, QFont::DemiBold));
    setTitle(plain(28, QFont::DemiBold));
    setTitleLarge(plain(40, QFont::DemiBold));
    setDisplay(plain(24, QFont::Bold));

    const QString bold = addFont("HarmonyOS_SansSC_Bold.ttf");
    setItemHeader(harmony(bold, "Bold", 14, QFont::Bold, QFont::PreferDefault));
    const QString medium = addFont("HarmonyOS_SansSC_Medium.ttf");
    setItemTitle(harmony(medium, "Medium", 13, QFont::Black));
    QFont tip = harmony(medium, "Medium", 10, QFont::Black);
    tip.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    setItemTip(tip);
    setPageTitle(harmony(medium, "Medium", 17, QFont::Bold));
    setSizeTitle(harmony(medium, "Medium", 14, QFont::Black));
    const QString regular = addFont("HarmonyOS_SansSC_Regular.ttf");
    setOptionBody(harmony(regular, "Regular", 10, -1));
}
