#pragma once

#include <QPageSize>
#include <QString>
#include <QStringList>

class QPrinter;

// The printers of the machine and the program's current printer, which every
// print "on the current printer" goes to. The current printer starts as the
// system's default and is switched only inside the program: the system's
// default is never changed.
namespace engine
{

// Where the printers come from: the desktop's print system (CUPS through Qt)
// unless a test installs its own.
class Impresoras
{
public:
    virtual ~Impresoras() = default;
    // Device names, in the order the system lists them.
    virtual QStringList lista() = 0;
    // The system's default printer; "" when there is none.
    virtual QString predeterminada() = 0;
    // Points a job at printer `nombre`; false when no such printer is there
    // (any more). The name is plain data: it never reaches a shell.
    virtual bool preparar(QPrinter &trabajo, const QString &nombre) = 0;
    // The paper printer `nombre` is set to; invalid when it cannot be told.
    virtual QPageSize papel(const QString &nombre) = 0;
};

// The printers in use: the desktop's unless a test installed others.
Impresoras &impresoras();
// Installs `i` (not owned; nullptr brings the desktop's back), returns the
// previous one, and starts the current printer afresh from its default.
Impresoras *establecerImpresoras(Impresoras *i);

// The current printer's name ("" when the machine has none).
QString impresoraActual();
// Makes `nombre` the current printer when it is listed; false otherwise.
bool establecerImpresoraActual(const QString &nombre);
// The paper of the current printer, A4 when the machine has no printer or
// the printer cannot tell it: what the screen preview lays its pages on and
// what a print on that printer gets, one choice for both.
QPageSize papelActual();

} // namespace engine
