#pragma once

#include <QString>

// The settings of one run, copied from the window's fields when "UpDate" is
// pressed: where the two databases are, and what the run does beside the
// transfer. Texts stand as typed; the run reads nothing else of the window.
struct RunSettings {
    // optAccess selected: the Vantoria database is an Access file; else optSQL,
    // a SQL Server database.
    bool accessFile = true;
    // txtDataVantoria: the Vantoria Access file.
    QString vantoriaPath;
    // txtPriceList: the price-list file.
    QString priceListPath;
    // txtServer, txtuid, txtpwd, txtdbq: the SQL Server database.
    QString server;
    QString login;
    QString password;
    QString database;
    // chkCreateTable ticked: the staging table is created anew before the
    // transfer.
    bool createStagingTable = false;
    // chkLikelAt ticked: every alternate group of the brand is rebuilt after
    // the transfer.
    bool reorganizeAltGroups = false;
};
