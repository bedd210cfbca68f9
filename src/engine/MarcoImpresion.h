#pragma once

#include "engine/Informe.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace data
{
struct ErrorBd;
}

// The one frame every print and preview of the program runs in: close the
// open preview (for a preview), load the data environment and bind the
// layout to its command, let the routine fill the layout, preview it in the
// report host window or print it, release a printed layout, and close the
// command and unload the environment. A failing step, the routine's own or
// the frame's, is reported with the routine's names and skipped, so the
// steps after it still run and the environment is always unloaded.
namespace engine
{

class APLrepEntornoDatos;

// What differs between one print path and another.
struct Impresion {
    int reporte = 0;               // report code, 30 to 34: the layout and the host's code
    bool vistaPrevia = false;      // in the report host window; otherwise printed
    bool dialogo = false;          // printed after the printer dialog, else on the current printer
    bool modal = false;            // a preview the caller waits on until the host is closed
    QWidget *formulario = nullptr; // the calling window: owner of the host and of error windows
    QString caption;               // the title of the preview window and of the print job

    // The command whose rows drive the detail band, optionally filtered to the
    // rows whose `filtroColumna` equals `filtroValor` (the value is bound).
    QString comando = QStringLiteral("Recordset");
    QString filtroColumna;
    QVariant filtroValor;

    // The routine as the error log names it: its object (module or window)
    // and procedure. Without `informarFallos` failures are skipped unreported.
    QString objeto;
    QString rutina;
    bool informarFallos = true;

    // A print whose filled layout is kept here instead of printed, to go out
    // with others as one job (imprimirLote).
    std::vector<std::unique_ptr<Informe>> *lote = nullptr;
};

// What a routine fills the layout through. Every step it takes here that
// fails is reported and skipped, like the frame's own.
class Llenado
{
public:
    Llenado(Informe &informe, const Impresion &impresion);

    Informe &informe() { return m_informe; }

    // Control `nombre` of band `banda` (counted from 1); a missing one is a
    // failed step and gives nullptr.
    Control *control(int banda, const QString &nombre);
    bool ponerCaption(int banda, const QString &nombre, const QString &texto);
    // The picture of an image from a file; an empty path clears it. A file
    // that is missing or unreadable fails and leaves the previous picture.
    bool ponerImagen(int banda, const QString &nombre, const QString &ruta);

    // Reports a failed step of the routine; `detalle` is usually the SQL it ran.
    void fallo(int numero, const QString &descripcion, const QString &detalle = QString(),
               const QString &origen = QStringLiteral("Clinara"));
    void fallo(const data::ErrorBd &error);
    int fallos() const { return m_fallos; }

private:
    Informe &m_informe;
    const Impresion &m_impresion;
    int m_fallos = 0;
};

// Fills the layout; false when nothing is to be shown or printed (the
// routine has told the user why). The environment is unloaded either way.
using Llenar = std::function<bool(Llenado &)>;

enum class Desenlace {
    Vista,     // shown in the host window (a modal one has been closed again)
    Impreso,   // sent to the printer
    Cancelado, // the printer dialog was cancelled: nothing printed, nothing reported
    Fallido,   // the printer refused the job (reported)
    SinSalida, // the fill declined, or the code has no layout
    Apartado,  // filled and kept in the batch, to be printed with it
};

struct ResultadoMarco {
    Desenlace desenlace = Desenlace::SinSalida;
    int fallos = 0; // failed steps, reported or not
};

ResultadoMarco imprimirInforme(const Impresion &impresion, const Llenar &llenar);

// Prints the layouts a batch kept as one job, in order, after the printer
// dialog when `impresion.dialogo` asks for it; a refused job is reported once
// with `impresion`'s names. An empty batch prints nothing.
ResultadoMarco imprimirLote(const Impresion &impresion,
                            const std::vector<std::unique_ptr<Informe>> &lote);

// Keeps the data environment loaded for as long as it lives, so that the runs
// of the frame inside it (a batch of documents) load it once; it unloads the
// environment only when it was the one that loaded it.
class EntornoCargado
{
public:
    EntornoCargado();
    ~EntornoCargado();
    EntornoCargado(const EntornoCargado &) = delete;
    EntornoCargado &operator=(const EntornoCargado &) = delete;
    APLrepEntornoDatos &operator*() { return m_entorno; }

private:
    APLrepEntornoDatos &m_entorno;
    bool m_propio;
};

} // namespace engine
