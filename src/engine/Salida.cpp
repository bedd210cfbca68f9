#include "engine/Salida.h"

#include "data/EscrituraArchivo.h"
#include "engine/Impresoras.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace engine
{

QPageSize papelPredeterminado()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        const QPageSize p = info.defaultPageSize();
        if (p.isValid())
            return p;
    }
    return QPageSize(QPageSize::A4);
}

QPageLayout::Orientation orientacion(const Informe &informe)
{
    return informe.horizontal() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QSizeF papelTwips(const QPageLayout &pagina)
{
    const QSizeF puntos = pagina.fullRect(QPageLayout::Point).size();
    return puntos * ui::Twips::porPunto;
}

bool pintarEn(QPagedPaintDevice &dispositivo, const Paginacion &pag)
{
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    const double escala = ui::Twips::escala(dispositivo.logicalDpiX());
    for (int i = 0; i < pag.total(); ++i) {
        if (i > 0 && !dispositivo.newPage())
            return false;
        Motor::pintarPagina(p, pag, i, escala);
    }
    return p.end();
}

bool exportarPdf(const Informe &informe, const QString &ruta, QString *error,
                 const QPageSize &papel)
{
    // Beside the file and renamed over it once whole: a full disk keeps the
    // old PDF and says so, instead of leaving an empty one behind a success.
    data::EscrituraArchivo archivo(ruta);
    bool ok = archivo.abrir();
    if (ok) {
        QPdfWriter pdf(archivo.dispositivo());
        pdf.setResolution(1200);
        pdf.setCreator(QStringLiteral("Clinara"));
        pdf.setTitle(informe.caption());
        // The engine places everything from the paper's corner with its own margins.
        pdf.setPageLayout(QPageLayout(papel.isValid() ? papel : papelPredeterminado(),
                                      orientacion(informe), QMarginsF()));
        const Paginacion pag = Motor::paginar(informe, papelTwips(pdf.pageLayout()));
        ok =
            pintarEn(pdf, pag) || archivo.rechazar(QStringLiteral("no se pudo dibujar el informe"));
    }
    ok = ok && archivo.confirmar();
    if (!ok && error)
        *error = archivo.error();
    return ok;
}

ResultadoImpresion imprimir(const Informe &informe, QPrinter &impresora)
{
    return imprimir(std::vector<const Informe *>{&informe}, impresora);
}

ResultadoImpresion imprimir(const std::vector<const Informe *> &informes, QPrinter &impresora)
{
    if (informes.empty())
        return ResultadoImpresion::Impreso;
    impresora.setFullPage(true);
    if (!informes.front()->caption().isEmpty())
        impresora.setDocName(informes.front()->caption());
    QPainter p;
    if (!p.begin(&impresora))
        return ResultadoImpresion::Fallo;
    const double escala = ui::Twips::escala(impresora.logicalDpiX());
    bool primera = true;
    for (const Informe *informe : informes) {
        // Each report on pages of its own orientation and with its own count.
        if (impresora.pageLayout().orientation() != orientacion(*informe))
            impresora.setPageOrientation(orientacion(*informe));
        const Paginacion pag = Motor::paginar(*informe, papelTwips(impresora.pageLayout()));
        for (int i = 0; i < pag.total(); ++i) {
            if (!primera && !impresora.newPage())
                return ResultadoImpresion::Fallo;
            primera = false;
            Motor::pintarPagina(p, pag, i, escala);
        }
    }
    return p.end() ? ResultadoImpresion::Impreso : ResultadoImpresion::Fallo;
}

ResultadoImpresion imprimir(const Informe &informe, bool dialogo, QWidget *padre)
{
    return imprimir(std::vector<const Informe *>{&informe}, dialogo, padre);
}

ResultadoImpresion imprimir(const std::vector<const Informe *> &informes, bool dialogo,
                            QWidget *padre)
{
    QPrinter impresora(QPrinter::HighResolution);
    // With no printer there is none to point the job at; the dialog may still
    // send it to a file.
    const bool ninguna = impresoras().lista().isEmpty();
    if (!ninguna && !impresoras().preparar(impresora, impresoraActual()))
        return ResultadoImpresion::Fallo;
    if (!informes.empty())
        impresora.setPageOrientation(orientacion(*informes.front()));
    if (dialogo) {
        QPrintDialog d(&impresora, padre);
        d.setObjectName(QStringLiteral("DialogoImpresora"));
        d.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (ui::plataforma().ejecutar(d) != QDialog::Accepted)
            return ResultadoImpresion::Cancelado;
    }
    if (ninguna && impresora.outputFileName().isEmpty())
        return ResultadoImpresion::SinImpresora;
    return imprimir(informes, impresora);
}

void avisarSinImpresora(QWidget *padre)
{
    ui::Mensajes::informar(
        padre,
        QStringLiteral("No hay ninguna impresora instalada en este equipo. Para guardar el "
                       "documento, ábralo con \"Ver en pantalla\" y use \"Exportar PDF...\"."),
        ui::IconoMensaje::Exclamacion);
}

QString rutaPdf(const QString &ruta)
{
    if (ruta.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return ruta;
    return ruta + QStringLiteral(".pdf");
}

} // namespace engine
