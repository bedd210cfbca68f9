/*
 * Answers which printer and which paper a print uses. Requests go through impresoras(), which
 * yields the installed source or else the one backed by Qt. The chosen name lives in a
 * process-wide optional, filled from the source's default when first needed. Installing another
 * source empties it, so a name from one source is not carried over to the next.
 */
#include "engine/Impresoras.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace engine
{

namespace
{

class ImpresorasSistema : public Impresoras
{
public:
    QStringList lista() override { return QPrinterInfo::availablePrinterNames(); }
    QString predeterminada() override { return QPrinterInfo::defaultPrinterName(); }
    bool preparar(QPrinter &trabajo, const QString &nombre) override
    {
        // Without any printer the job keeps Qt's own choice and fails there.
        if (nombre.isEmpty())
            return true;
        if (!QPrinterInfo::availablePrinterNames().contains(nombre))
            return false;
        trabajo.setPrinterName(nombre);
        return true;
    }
    QPageSize papel(const QString &nombre) override
    {
        return QPrinterInfo::printerInfo(nombre).defaultPageSize();
    }
};

Impresoras *&impresorasInstaladas()
{
    static Impresoras *i = nullptr;
    return i;
}

// Unset means the default has not been asked for yet; a set but empty name means it was asked for
// and there was none. That answer is kept too, so the default is not looked up again until
// establecerImpresoras clears it.
std::optional<QString> &impresoraElegida()
{
    static std::optional<QString> a;
    return a;
}

} // namespace

Impresoras &impresoras()
{
    static ImpresorasSistema sistema;
    Impresoras *i = impresorasInstaladas();
    return i ? *i : sistema;
}

Impresoras *establecerImpresoras(Impresoras *i)
{
    Impresoras *anterior = impresorasInstaladas();
    impresorasInstaladas() = i;
    impresoraElegida().reset();
    return anterior;
}

QString impresoraActual()
{
    if (!impresoraElegida())
        impresoraElegida() = impresoras().predeterminada();
    return *impresoraElegida();
}

QPageSize papelActual()
{
    const QString nombre = impresoraActual();
    const QPageSize p = nombre.isEmpty() ? QPageSize() : impresoras().papel(nombre);
    return p.isValid() ? p : QPageSize(QPageSize::A4);
}

bool establecerImpresoraActual(const QString &nombre)
{
    if (nombre.isEmpty() || !impresoras().lista().contains(nombre))
        return false;
    impresoraElegida() = nombre;
    return true;
}

} // namespace engine
