// The editor's folders by job stay layered: reading the includes of every source
// file under editor/, no two folders depend on each other in a circle, and only
// the main window's own folder (app/) includes the main window (Main.h); the
// other folders reach it through TEditorHost (editor/commands/EditorHost.h).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>

namespace {

const QString EditorDir = QStringLiteral(BREVANTO_SOURCE_DIR "/editor");
const QString MainHeader = QStringLiteral("editor/app/Main.h");

// Folder -> the folders its files include from.
using TFolderGraph = QMap<QString, QSet<QString>>;

// A file's folder below editor/ ("app" for editor/app/Main.cpp); "" for a file
// of editor/ itself.
QString FolderOf(const QString& pathBelowEditor) {
    const qsizetype slash = pathBelowEditor.indexOf(u'/');
    return slash < 0 ? QString() : pathBelowEditor.left(slash);
}

struct TEditorIncludes {
    TFolderGraph Graph;
    // "file: included header" for each include of Main.h outside app/.
    QStringList MainHeaderIncludes;
    int FileCount = 0;
};

TEditorIncludes ReadEditorIncludes() {
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"editor/([^"]+)")re"));
    TEditorIncludes result;
    const QDir editor(EditorDir);
    QDirIterator files(EditorDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = editor.relativeFilePath(path);
        const QString folder = FolderOf(relative);
        result.Graph[folder];
        ++result.FileCount;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QRegularExpressionMatch match = include.match(in.readLine());
            if (!match.hasMatch())
                continue;
            const QString included = match.captured(1);
            const QString target = FolderOf(included);
            if (target != folder)
                result.Graph[folder].insert(target);
            if (QStringLiteral("editor/") + included == MainHeader && folder != QStringLiteral("app"))
                result.MainHeaderIncludes.append(QStringLiteral("editor/") + relative);
        }
    }
    return result;
}

// The graph a line a folder: "document -> common print".
std::string Describe(const TFolderGraph& graph) {
    std::string text;
    for (auto it = graph.begin(); it != graph.end(); ++it) {
        QStringList targets(it.value().begin(), it.value().end());
        targets.sort();
        text += "  " + (it.key().isEmpty() ? std::string("(editor/)") : it.key().toStdString()) + " -> " +
                targets.join(u' ').toStdString() + "\n";
    }
    return text;
}

// A circle of folders ("a -> b -> a"), empty when there is none.
class TCycleFinder {
public:
    explicit TCycleFinder(const TFolderGraph& graph) : FGraph(graph) {}

    QStringList Find() {
        for (auto it = FGraph.begin(); it != FGraph.end(); ++it)
            if (!FDone.contains(it.key()) && Visit(it.key()))
                return FCycle;
        return {};
    }

private:
    bool Visit(const QString& folder) {
        FPath.append(folder);
        QStringList targets(FGraph.value(folder).begin(), FGraph.value(folder).end());
        targets.sort();
        for (const QString& target : targets) {
            if (const qsizetype at = FPath.indexOf(target); at >= 0) {
                FCycle = FPath.mid(at);
                FCycle.append(target);
                return true;
            }
            if (!FDone.contains(target) && Visit(target))
                return true;
        }
        FPath.removeLast();
        FDone.insert(folder);
        return false;
    }

    const TFolderGraph& FGraph;
    QStringList FPath;
    QSet<QString> FDone;
    QStringList FCycle;
};

TEST(EditorFoldersGuard, ReadsTheEditorSources) {
    // A wrong source folder would make the other tests pass on nothing.
    const TEditorIncludes includes = ReadEditorIncludes();
    EXPECT_GT(includes.FileCount, 100);
    EXPECT_TRUE(includes.Graph.contains(QStringLiteral("app")));
    EXPECT_TRUE(includes.Graph.value(QStringLiteral("app")).contains(QStringLiteral("document")));
}

TEST(EditorFoldersGuard, NoCircleBetweenFolders) {
    const TEditorIncludes includes = ReadEditorIncludes();
    const QStringList cycle = TCycleFinder(includes.Graph).Find();
    EXPECT_TRUE(cycle.isEmpty()) << "the editor's folders depend on each other in a circle: "
                                 << cycle.join(QStringLiteral(" -> ")).toStdString()
                                 << "\nthe folders and what they include from:\n"
                                 << Describe(includes.Graph);
}

TEST(EditorFoldersGuard, OnlyAppIncludesTheMainWindow) {
    const TEditorIncludes includes = ReadEditorIncludes();
    EXPECT_TRUE(includes.MainHeaderIncludes.isEmpty())
        << "outside editor/app/ these include " << MainHeader.toStdString()
        << " (reach the main window through TEditorHost instead):\n  "
        << includes.MainHeaderIncludes.join(QStringLiteral("\n  ")).toStdString()
        << "\nthe folders and what they include from:\n"
        << Describe(includes.Graph);
}

TEST(EditorFoldersGuard, FindsACircle) {
    // The check itself: a graph with a circle is caught, one without is not.
    TFolderGraph graph;
    graph[QStringLiteral("app")] = {QStringLiteral("web"), QStringLiteral("common")};
    graph[QStringLiteral("web")] = {QStringLiteral("tools")};
    graph[QStringLiteral("tools")] = {QStringLiteral("common")};
    graph[QStringLiteral("common")] = {};
    EXPECT_TRUE(TCycleFinder(graph).Find().isEmpty());
    graph[QStringLiteral("tools")].insert(QStringLiteral("web"));
    EXPECT_EQ(TCycleFinder(graph).Find(),
              QStringList({QStringLiteral("web"), QStringLiteral("tools"), QStringLiteral("web")}));
}

} // namespace
