#include <QApplication>

#include "app/frmQuorvel.h"
#include "platform/ado/Connection.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Lindmoor"));
    QCoreApplication::setApplicationName(QStringLiteral("Lindmoor"));
    // Autocommit statements reach the file in groups of at most ~50 ms, not
    // one disk sync each.
    ado::Connection::SetGroupCommits(true);
    frmQuorvel window;
    window.show();
    return QApplication::exec();
}
