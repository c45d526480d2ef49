/*
 * Runs one press of the window on a pair of database files, and prepares or inspects such files
 * around it. Copying and read-only marking work on the raw files, while the integrity check and
 * the dump open them through SqliteFile. Copying and marking throw std::runtime_error when a
 * checked step fails, so a test does not go on with half a fixture.
 */
#include "tests/support/RunFiles.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <stdexcept>

#include "app/frmQuorvel.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Yield.h"
#include "tests/fixtures/SqliteFile.h"
#include "tests/support/TestWindow.h"

namespace support {

std::vector<QString> PressUpDate(const RunFiles& files, CatalogueRoute route, QString* partLine,
                                 const std::function<void(const FormState&)>& pressing) {
    frmQuorvel window;
    if (route == CatalogueRoute::Access) {
        window.txtDataVantoria->setText(files.catalogue);
    } else {
        UseSqlServerForm(window, files.catalogue);
    }
    window.txtPriceList->setText(files.priceList);
    if (pressing) {
        pressing(window.State());
    }
    // Has to exist before the click, which runs the handler, message boxes included, before it
    // returns.
    forms::ScopedMessageRecorder recorder;
    window.cmdUpDate->click();
    if (partLine != nullptr) {
        *partLine = forms::LineText(window.txtPartNO);
    }
    return Texts(recorder.Messages());
}

void CopyDatabase(const QString& from, const QString& to) {
    // QFile::copy refuses an existing target, and SQLite could take a stale -wal beside the new
    // file for its own journal.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(to + suffix);
    }
    if (!QFile::copy(from, to)) {
        throw std::runtime_error(("cannot copy " + from + " to " + to).toStdString());
    }
    // The -wal may hold committed pages the main file lacks; the -shm is left out because SQLite
    // rebuilds it.
    if (QFile::exists(from + QStringLiteral("-wal")) &&
        !QFile::copy(from + QStringLiteral("-wal"), to + QStringLiteral("-wal"))) {
        throw std::runtime_error(("cannot copy the journal of " + from).toStdString());
    }
}

RunFiles CopyFiles(const RunFiles& from, const QString& folder, const QString& prefix) {
    RunFiles to{folder + u'/' + prefix + QStringLiteral("-Vantoria.accdb"),
                folder + u'/' + prefix + QStringLiteral("-PriceList.mdb")};
    CopyDatabase(from.catalogue, to.catalogue);
    CopyDatabase(from.priceList, to.priceList);
    return to;
}

void MakeReadOnly(const QString& path) {
    QFile file(path);
    // ReadWrite does not truncate, so only bytes 18 and 19, the header's write and read versions,
    // change.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(18) || file.write("\x03\x02", 2) != 2) {
        throw std::runtime_error(("cannot mark " + path + " read-only").toStdString());
    }
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

QString IntegrityCheck(const QString& path) {
    fixtures::SqliteFile db(path);
    QStringList results;
    for (const auto& row : db.Rows(QStringLiteral("PRAGMA integrity_check"))) {
        results << row.front().toString();
    }
    return results.join(u'\n');
}

std::string ValueText(const QVariant& value) {
    // Tested before the type, since a null of type Int would otherwise read as "i:0".
    if (value.isNull()) {
        return "null";
    }
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            // Integer widths share one form: an Int 5 and a LongLong 5 both give "i:5", while a
            // Double 5 gives "r:5.0000".
            return "i:" + std::to_string(value.toLongLong());
        case QMetaType::Double:
            return "r:" + QString::number(value.toDouble(), 'f', 4).toStdString();
        default:
            return "t:" + value.toString().toStdString();
    }
}

DatabaseDump DumpDatabase(const QString& path) {
    fixtures::SqliteFile db(path);
    DatabaseDump dump;
    const auto tables = db.Rows(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    for (const auto& t : tables) {
        const QString name = t.front().toString();
        // Indexing creates the entry, so an empty table still appears in the dump.
        std::vector<std::string>& rows = dump[name.toStdString()];
        for (const auto& row :
             db.Rows(QStringLiteral("SELECT * FROM \"") + name + QStringLiteral("\""))) {
            std::string text;
            for (const QVariant& v : row) {
                text += ValueText(v) + " | ";
            }
            rows.push_back(text);
        }
        // Makes dumps independent of storage order; duplicate rows stay, so their number still
        // counts.
        std::sort(rows.begin(), rows.end());
    }
    return dump;
}

}  // namespace support
