/*
 * Makes the library's types, controls and shared objects known to QML. registerTypes with a URI
 * registers the C++ types, the QML controls found in the resources and the enum holders, all under
 * one module version. initializeEngine works on a single engine and publishes the singletons as
 * context properties on its root context. The overload taking an engine does both for the stored
 * URI. importPath stands apart and derives the module's import folder from the location of the
 * loaded binary.
 */
#include "Tessella.h"

#include "Singleton.h"
#include "TesAccentColor.h"
#include "TesApp.h"
#include "TesCaptcha.h"
#include "TesColors.h"
#include "TesEnums.h"
#include "TesEvent.h"
#include "TesEventBus.h"
#include "TesFrameless.h"
#include "TesFramelessHelper.h"
#include "TesMoveArea.h"
#include "TesNetwork.h"
#include "TesNetworkCallable.h"
#include "TesNetworkParams.h"
#include "TesQrCodeItem.h"
#include "TesRectangle.h"
#include "TesSoftwareCover.h"
#include "TesTableModel.h"
#include "TesTableSortProxyModel.h"
#include "TesTextStyle.h"
#include "TesTheme.h"
#include "TesTools.h"
#include "TesTreeModel.h"
#include "TesViewModel.h"
#include "TesWatermark.h"
#include "TessellaIcons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>
#include <dlfcn.h>

// Q_INIT_RESOURCE declares an external function and so must be used outside any namespace, which
// is why this helper sits at global scope. The explicit call matters when the library is linked
// statically, where the linker may otherwise drop the resource data.
static void initTessellaResources()
{
    Q_INIT_RESOURCE(tessella);
}

namespace {

// Starts with a slash so that it can follow either prefix: a colon for QFile lookups, or qrc: for
// the URLs handed to the QML engine.
const QString kControlsPath = QStringLiteral("/qt/qml/Tessella/Controls/");
const char *const kEnumsOnly = "Access to enums & flags only";

} // namespace

Tessella::Tessella(QObject *parent) : QObject(parent) {}

const QStringList &Tessella::controlNames()
{
    // Built on the first call and then shared, which makes returning a reference valid. Each entry
    // serves as both the file name without its suffix and the QML type name, so its spelling and
    // case must match the resource exactly.
    static const QStringList names = {
        "TesAcrylic", "TesAppBar", "TesFrame", "TesArea", "TesAutoSuggestBox", "TesBadge",
        "TesBreadcrumbBar", "TesButton", "TesCalendarPicker", "TesCarousel", "TesChart",
        "TesCheckBox", "TesColorPicker", "TesComboBox", "TesContentDialog", "TesContentPage",
        "TesControl", "TesCopyableText", "TesDatePicker", "TesDivider", "TesDropDownButton",
        "TesExpander", "TesFilledButton", "TesFlipView", "TesFocusRectangle", "TesIcon",
        "TesIconButton", "TesImage", "TesImageButton", "TesInfoBar", "TesItemDelegate", "TesMenu",
        "TesMenuBar", "TesMenuBarItem", "TesMenuItem", "TesMenuSeparator", "TesMultilineTextBox",
        "TesNavigationView", "TesObject", "TesPage", "TesPagination", "TesPaneItem",
        "TesPaneItemEmpty", "TesPaneItemExpander", "TesPaneItemHeader", "TesPaneItemSeparator",
        "TesPasswordBox", "TesPivot", "TesPivotItem", "TesPopup", "TesProgressBar",
        "TesProgressRing", "TesQRCode", "TesRadioButton", "TesRadioButtons", "TesRatingControl",
        "TesRemoteLoader", "TesScrollBar", "TesScrollIndicator", "TesScrollablePage", "TesShadow",
        "TesSlider", "TesSpinBox", "TesStatusLayout", "TesTabView", "TesTableView", "TesText",
        "TesTextBox", "TesTextBoxBackground", "TesTextBoxMenu", "TesTextButton", "TesTimePicker",
        "TesTimeline", "TesToggleButton", "TesToggleSwitch", "TesTooltip", "TesTour",
        "TesTreeView", "TesWindow", "TesWindowDialog", "TesRangeSlider", "TesStaggeredLayout",
        "TesProgressButton", "TesLoadingButton", "TesClip", "TesLoader", "TesShortcutPicker",
        "TesSplitLayout", "TesControlBackground",
    };
    return names;
}

QStringList Tessella::availableControls()
{
    // Callers may ask for the controls before any type is registered, so the resources have to be
    // made available here too.
    initTessellaResources();
    QStringList available;
    for (const QString &name : controlNames()) {
        // A listed name without a file is skipped silently, so a control missing in QML can mean
        // that its file is not in the resources. The result keeps the order of the list.
        if (QFile::exists(QLatin1Char(':') + kControlsPath + name + QLatin1String(".qml")))
            available.append(name);
    }
    return available;
}

QString Tessella::importPath()
{
    // The file the loader mapped for this code, in the module's folder under the import path.
    Dl_info info {};
    // dladdr returns 0 on failure, unlike most C library calls. The address of this static method
    // identifies the binary that contains it, which is the executable itself when the library is
    // linked statically.
    if (::dladdr(reinterpret_cast<const void *>(&Tessella::importPath), &info) == 0 || !info.dli_fname)
        return QString();
    // A library in /usr/lib/qml/Tessella gives /usr/lib/qml: absoluteDir drops the file name and
    // cdUp drops the module folder. If there is no parent to move to, cdUp fails and the result is
    // empty.
    QDir module = QFileInfo(QFile::decodeName(info.dli_fname)).absoluteDir();
    return module.cdUp() ? module.absolutePath() : QString();
}

void Tessella::registerTypes(const char *uri)
{
    // Must come before the file checks further down, which look into these resources.
    initTessellaResources();
    // Before the module's first window is shown.
    TesSoftwareCover::install();

    // These types can be created from QML, so each needs a constructor that works with no
    // arguments. The string is the name QML uses, and changing it breaks documents that use the
    // type even if the C++ class stays the same.
    qmlRegisterType<TesQrCodeItem>(uri, kMajor, kMinor, "TesQrCodeItem");
    qmlRegisterType<TesCaptcha>(uri, kMajor, kMinor, "TesCaptcha");
    qmlRegisterType<TesWatermark>(uri, kMajor, kMinor, "TesWatermark");
    qmlRegisterType<TesAccentColor>(uri, kMajor, kMinor, "TesAccentColor");
    qmlRegisterType<TesEvent>(uri, kMajor, kMinor, "TesEvent");
    qmlRegisterType<TesViewModel>(uri, kMajor, kMinor, "TesViewModel");
    qmlRegisterType<TesTreeModel>(uri, kMajor, kMinor, "TesTreeModel");
    qmlRegisterType<TesTableModel>(uri, kMajor, kMinor, "TesTableModel");
    qmlRegisterType<TesRectangle>(uri, kMajor, kMinor, "TesRectangle");
    qmlRegisterType<TesNetworkCallable>(uri, kMajor, kMinor, "TesNetworkCallable");
    qmlRegisterType<TesNetworkParams>(uri, kMajor, kMinor, "TesNetworkParams");
    qmlRegisterType<TesFramelessHelper>(uri, kMajor, kMinor, "TesFramelessHelper");
    qmlRegisterType<TesTableSortProxyModel>(uri, kMajor, kMinor, "TesTableSortProxyModel");
    qmlRegisterType<TesFrameless>(uri, kMajor, kMinor, "TesFrameless");
    qmlRegisterType<TesMoveArea>(uri, kMajor, kMinor, "TesMoveArea");
    // Known to QML only as what the tree model's getNode returns; QML calls a method only when
    // it knows its return type.
    qmlRegisterUncreatableType<TesNode>(uri, kMajor, kMinor, "TesNode",
                                        QStringLiteral("TesNode is created by TesTreeModel"));

    // Controls are registered as their files arrive in the resources, never ahead of them.
    for (const QString &name : availableControls()) {
        // For TesButton the path is the controls folder followed by TesButton.qml, the same one
        // that availableControls tested, with the qrc: scheme in front. Registration only records
        // the URL; the file is compiled when the type is first used.
        const QUrl url(QLatin1String("qrc:") + kControlsPath + name + QLatin1String(".qml"));
        qmlRegisterType(url, uri, kMajor, kMinor, name.toUtf8().constData());
    }
    // Kept out of controlNames because it is registered as a singleton, which QML reaches by name
    // instead of creating. The same presence check applies.
    const QString router = kControlsPath + QLatin1String("TesRouter.qml");
    if (QFile::exists(QLatin1Char(':') + router))
        qmlRegisterSingletonType(QUrl(QLatin1String("qrc:") + router), uri, kMajor, kMinor, "TesRouter");

    // The engine reports this text when a document tries to create one of the types below. They
    // carry only a static meta-object, through which QML reads their enum values by name.
    const QString reason = QString::fromLatin1(kEnumsOnly);
    qmlRegisterUncreatableMetaObject(Tessella_Awesome::staticMetaObject, uri, kMajor, kMinor, "TessellaIcons", reason);
    qmlRegisterUncreatableMetaObject(TesThemeType::staticMetaObject, uri, kMajor, kMinor, "TesThemeType", reason);
    qmlRegisterUncreatableMetaObject(TesPageType::staticMetaObject, uri, kMajor, kMinor, "TesPageType", reason);
    qmlRegisterUncreatableMetaObject(TesWindowType::staticMetaObject, uri, kMajor, kMinor, "TesWindowType", reason);
    qmlRegisterUncreatableMetaObject(TesTreeViewType::staticMetaObject, uri, kMajor, kMinor, "TesTreeViewType", reason);
    qmlRegisterUncreatableMetaObject(TesStatusLayoutType::staticMetaObject, uri, kMajor, kMinor, "TesStatusLayoutType", reason);
    qmlRegisterUncreatableMetaObject(TesContentDialogType::staticMetaObject, uri, kMajor, kMinor, "TesContentDialogType", reason);
    qmlRegisterUncreatableMetaObject(TesTimePickerType::staticMetaObject, uri, kMajor, kMinor, "TesTimePickerType", reason);
    qmlRegisterUncreatableMetaObject(TesCalendarViewType::staticMetaObject, uri, kMajor, kMinor, "TesCalendarViewType", reason);
    qmlRegisterUncreatableMetaObject(TesTabViewType::staticMetaObject, uri, kMajor, kMinor, "TesTabViewType", reason);
    qmlRegisterUncreatableMetaObject(TesNavigationViewType::staticMetaObject, uri, kMajor, kMinor, "TesNavigationViewType", reason);
    qmlRegisterUncreatableMetaObject(TesTimelineType::staticMetaObject, uri, kMajor, kMinor, "TesTimelineType", reason);
    qmlRegisterUncreatableMetaObject(TesViewModelType::staticMetaObject, uri, kMajor, kMinor, "TesViewModelType", reason);
    qmlRegisterUncreatableMetaObject(TesNetworkType::staticMetaObject, uri, kMajor, kMinor, "TesNetworkType", reason);

    qmlRegisterModule(uri, kMajor, kMinor);
}

void Tessella::initializeEngine(QQmlEngine *engine, const char *uri)
{
    Q_UNUSED(uri)
    QQmlContext *root = engine->rootContext();
    // Context properties need no import and are visible to every document of this engine. The
    // engine does not take ownership of these objects, and each engine set up here receives the
    // same instances. Documents that use the names should be loaded afterwards, so that their
    // bindings find them at the first evaluation. The engine pointer must not be null.
    root->setContextProperty(QStringLiteral("TesApp"), Singleton<TesApp>::getInstance());
    root->setContextProperty(QStringLiteral("TesColors"), Singleton<TesColors>::getInstance());
    root->setContextProperty(QStringLiteral("TesTheme"), Singleton<TesTheme>::getInstance());
    root->setContextProperty(QStringLiteral("TesTools"), Singleton<TesTools>::getInstance());
    root->setContextProperty(QStringLiteral("TesTextStyle"), Singleton<TesTextStyle>::getInstance());
    root->setContextProperty(QStringLiteral("TesEventBus"), Singleton<TesEventBus>::getInstance());
    root->setContextProperty(QStringLiteral("TesNetwork"), Singleton<TesNetwork>::getInstance());
}

void Tessella::registerTypes(QQmlEngine *engine)
{
    // The URI is ignored there, so null will do.
    initializeEngine(engine, nullptr);
    // Held in a local because registerTypes receives only a pointer into these bytes, which must
    // stay valid for the whole call.
    const QByteArray uri = m_uri.toUtf8();
    registerTypes(uri.constData());
}
