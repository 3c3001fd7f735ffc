// Holds a table open in a process of its own, for the tests of locks between
// programs: TableLockHelper <folder> <table> shared|exclusive|writer. Prints
// "ready" once the table is open and keeps it so until a line arrives on its
// standard input.
#include "platform/db/Table.h"
#include "platform/rtl/Exceptions.h"

#include <cstdio>
#include <iostream>
#include <string>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::cerr << "usage: TableLockHelper <folder> <table> shared|exclusive|writer\n";
        return 2;
    }
    const std::string mode = argv[3];
    try {
        TTable table;
        table.SetDatabaseName(QString::fromLocal8Bit(argv[1]));
        table.SetTableName(QString::fromLocal8Bit(argv[2]));
        table.SetExclusive(mode == "exclusive");
        table.Open();
        if (mode == "writer") {
            table.Edit();
        }
        std::cout << "ready" << std::endl;
        std::string line;
        std::getline(std::cin, line);
        table.Cancel();
    } catch (const Exception& error) {
        std::cout << "error: " << error.Message().toStdString() << std::endl;
        return 1;
    }
    return 0;
}
