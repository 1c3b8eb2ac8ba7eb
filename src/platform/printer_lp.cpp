#include "platform/printer_lp.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Appends straight to the configured file, so a failing file is noticed at open.
class FileSink : public PrintSink {
public:
    explicit FileSink(std::unique_ptr<QFile> file) : file_(std::move(file)) {}
    ~FileSink() override { close(); }
    void write(const std::string& text) override {
        if (file_) file_->write(text.data(), static_cast<qint64>(text.size()));
    }
    void close() override { file_.reset(); }

private:
    std::unique_ptr<QFile> file_;
};

// Collects the text; closing starts lp with it on standard input.
class LpSink : public PrintSink {
public:
    LpSink(QString program, QObject* jobs) : program_(std::move(program)), jobs_(jobs) {}
    ~LpSink() override { close(); }
    void write(const std::string& text) override {
        if (!closed_) text_.append(text.data(), static_cast<qsizetype>(text.size()));
    }
    void close() override {
        if (closed_) return;
        closed_ = true;
        if (text_.isEmpty()) return;
        auto* lp = new QProcess(jobs_);
        QObject::connect(lp, &QProcess::finished, lp, &QObject::deleteLater);
        QObject::connect(lp, &QProcess::errorOccurred, lp, [lp](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart) lp->deleteLater();
        });
        lp->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        lp->setStandardOutputFile(QProcess::nullDevice());
        lp->start(program_, {"-s"});
        lp->write(text_);
        lp->closeWriteChannel();
    }

private:
    QString program_;
    QObject* jobs_;
    QByteArray text_;
    bool closed_ = false;
};

}  // namespace

LpPrinter::LpPrinter(std::string lpProgram) : lpProgram_(std::move(lpProgram)) {}

LpPrinter::~LpPrinter() {
    waitForJobs(2000);
}

std::unique_ptr<PrintSink> LpPrinter::open(int port) {
    const QByteArray fileVar = "ZT640_PRINTER_FILE_" + QByteArray::number(port);
    if (const QString path = qEnvironmentVariable(fileVar.constData()); !path.isEmpty()) {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) return nullptr;
        return std::make_unique<FileSink>(std::move(file));
    }
    const QString name = QString::fromStdString(lpProgram_);
    const QString program = name.contains('/') ? (QFileInfo(name).isExecutable() ? name : QString())
                                               : QStandardPaths::findExecutable(name);
    if (program.isEmpty()) return nullptr;
    return std::make_unique<LpSink>(program, &jobs_);
}

bool LpPrinter::waitForJobs(int ms) {
    const QDeadlineTimer deadline(ms);
    for (QProcess* lp : jobs_.findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        if (lp->state() != QProcess::NotRunning &&
            !lp->waitForFinished(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    return true;
}
