#include "patients/DisenoPanelPAC.h"

#include "core/Regional.h"

#include <QtGlobal>

namespace patients
{

QHash<QString, QRectF> DisenoPanelPAC::disenadas()
{
    return {
        {QStringLiteral("ModuloPAC_PacienteNombre"), QRectF(210, 210, 1725, 495)},
        {QStringLiteral("ModuloPAC_BRR"), QRectF(7320, 180, 8385, 540)},
        {QStringLiteral("ModuloPAC_FRM"), QRectF(0, 1050, 16515, 8205)},
        {QStringLiteral("ModuloPAC_Form"), QRectF(2460, 360, 11355, 28200)},
        {QStringLiteral("ModuloPAC_FRMimg"), QRectF(60, 6990, 1170, 1200)},
        {QStringLiteral("ModuloPAC_FRMscroll"), QRectF(16215, 0, 300, 8190)},
        {QStringLiteral("ModuloPAC_LBLEstado"), QRectF(6285, 510, 3420, 555)},
    };
}

double DisenoPanelPAC::recorridoDisenado()
{
    const QHash<QString, QRectF> g = disenadas();
    return core::redondearPar(g.value("ModuloPAC_Form").height() -
                              g.value("ModuloPAC_FRM").height());
}

QString DisenoPanelPAC::contenedor(const QString &nombre)
{
    const bool enMarco = nombre == QLatin1String("ModuloPAC_Form") ||
                         nombre == QLatin1String("ModuloPAC_FRMimg") ||
                         nombre == QLatin1String("ModuloPAC_FRMscroll");
    return enMarco ? QStringLiteral("ModuloPAC_FRM") : QStringLiteral("ModuloPAC");
}

void DisenoPanelPAC::aplicar(double ancho, double alto)
{
    {
        QRectF &l = g["ModuloPAC_LBLEstado"];
        l = QRectF(0, alto / 2 - l.height(), ancho, l.height());
    }
    // The toolbar ends 120 twips before the right edge; the header fills the rest.
    const double izquierdaBarra = ancho - (r("ModuloPAC_BRR").width() + 120);
    {
        QRectF &n = g["ModuloPAC_PacienteNombre"];
        n = QRectF(210, 210, izquierdaBarra - 210, n.height());
    }
    g["ModuloPAC_BRR"].moveTo(izquierdaBarra, 210);
    g["ModuloPAC_FRM"] = QRectF(0, 930, ancho, alto - 930);
    const QRectF marco = r("ModuloPAC_FRM");
    g["ModuloPAC_FRMimg"].moveTo(0, marco.height() - r("ModuloPAC_FRMimg").height());
    barra.valor = 0;
    QRectF &pagina = g["ModuloPAC_Form"];
    pagina.moveTop(core::topePagina(0, recorrido));
    // The form lays itself out in whatever width its page has: on a pane too
    // narrow for the designed page it takes what the frame leaves beside the
    // bar, instead of passing under it or needing a bar across.
    pagina.setWidth(disenadas().value("ModuloPAC_Form").width());
    core::LugarPagina l = core::lugarPagina(marco.size(), pagina.size(), 0);
    if (l.horizontal) {
        pagina.setWidth(l.util.width());
        l = core::lugarPagina(marco.size(), pagina.size(), 0);
    }
    g["ModuloPAC_FRMscroll"] =
        core::barraDePagina(l, pagina.height(), r("ModuloPAC_FRMscroll"), barra);
    pagina.moveLeft(l.izquierda);
}

} // namespace patients
