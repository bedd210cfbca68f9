#pragma once

#include "engine/Impresoras.h"

#include <QDir>
#include <QMap>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>

// The machine's printers for a test: printers by name whose jobs become PDF
// files named after them in `carpeta` ("<name>.pdf"), and a system default
// that nothing in the program can change. Installed for its lifetime.
class ImpresorasPrueba : public engine::Impresoras
{
public:
    explicit ImpresorasPrueba(const QString &carpeta, const QStringList &nombres = {"A", "B"},
                              const QString &sistema = QStringLiteral("A"))
        : nombres(nombres), sistema(sistema), carpeta(carpeta),
          m_anterior(engine::establecerImpresoras(this))
    {
    }
    ~ImpresorasPrueba() override { engine::establecerImpresoras(m_anterior); }

    QStringList lista() override { return nombres; }
    QString predeterminada() override { return sistema; }
    bool preparar(QPrinter &trabajo, const QString &nombre) override
    {
        if (!nombres.contains(nombre))
            return false;
        trabajo.setOutputFormat(QPrinter::PdfFormat);
        trabajo.setOutputFileName(pdf(nombre));
        trabajos << nombre;
        return true;
    }

    // As a printer's driver tells it: A4 unless the test set another. A job
    // keeps the paper it had, as Qt's own switch of printer does.
    QPageSize papel(const QString &nombre) override
    {
        return papeles.value(nombre, QPageSize(QPageSize::A4));
    }

    QString pdf(const QString &nombre) const { return QDir(carpeta).filePath(nombre + ".pdf"); }

    QStringList nombres;
    QString sistema;
    QString carpeta;
    QStringList trabajos;             // the printer of each job, in order
    QMap<QString, QPageSize> papeles; // each printer's paper

private:
    engine::Impresoras *m_anterior;
};
