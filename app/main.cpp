#include <QApplication>

#include "app/frmQuorvel.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Lindmoor"));
    QCoreApplication::setApplicationName(QStringLiteral("Lindmoor"));
    frmQuorvel window;
    window.show();
    return QApplication::exec();
}
