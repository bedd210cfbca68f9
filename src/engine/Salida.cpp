#include "engine/Salida.h"

#include "data/EscrituraArchivo.h"
#include "engine/GeometriaPagina.h"
#include "engine/Impresoras.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <functional>

namespace engine
{

QPageLayout::Orientation orientacion(const Informe &informe)
{
    return informe.horizontal() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QSizeF papelTwips(const QPageLayout &pagina)
{
    const QSizeF puntos = pagina.fullRect(QPageLayout::Point).size();
    return puntos * ui::Twips::porPunto;
}

namespace
{

// Several reports on one paged device, each on pages of its own orientation
// and with its own count.
bool pintarInformes(QPagedPaintDevice &dispositivo, const std::vector<const Informe *> &informes)
{
    QPainter p;
    if (!p.begin(&dispositivo))
        return false;
    const double escala = ui::Twips::escala(dispositivo.logicalDpiX());
    bool primera = true;
    for (const Informe *informe : informes) {
        if (dispositivo.pageLayout().orientation() != orientacion(*informe))
            dispositivo.setPageOrientation(orientacion(*informe));
        const PaginasEnPapel hojas = paginarEnPapel(*informe, papelTwips(dispositivo.pageLayout()));
        for (int i = 0; i < hojas.paginacion.total(); ++i) {
            if (!primera && !dispositivo.newPage())
                return false;
            primera = false;
            Motor::pintarPagina(p, hojas.paginacion, i, escala * hojas.geometria.factor);
        }
    }
    return p.end();
}

// Writes a PDF file whole or not at all: beside the file and renamed over it
// once whole, so that a full disk keeps the old file and says why instead of
// leaving an empty or cut one behind a success. `pintar` draws the pages on a
// writer already set to `pagina` and `resolucion`.
bool escribirPdf(const QString &ruta, const QString &titulo, int resolucion,
                 const QPageLayout &pagina, const std::function<bool(QPdfWriter &)> &pintar,
                 QString *error)
{
    data::EscrituraArchivo archivo(ruta);
    bool ok = archivo.abrir();
    if (ok) {
        QPdfWriter pdf(archivo.dispositivo());
        pdf.setResolution(resolucion);
        pdf.setCreator(QStringLiteral("Clinara"));
        pdf.setTitle(titulo);
        pdf.setPageLayout(pagina);
        ok = pintar(pdf) || archivo.rechazar(QStringLiteral("no se pudo dibujar el informe"));
    }
    ok = ok && archivo.confirmar();
    if (!ok && error)
        *error = archivo.error();
    return ok;
}

} // namespace

bool exportarPdf(const Informe &informe, const QString &ruta, QString *error,
                 const QPageSize &papel)
{
    // The engine places everything from the paper's corner with its own margins.
    const QPageLayout pagina(papel.isValid() ? papel : papelActual(), orientacion(informe),
                             QMarginsF());
    return escribirPdf(
        ruta, informe.caption(), 1200, pagina,
        [&](QPdfWriter &pdf) { return pintarInformes(pdf, {&informe}); }, error);
}

ResultadoImpresion imprimir(const Informe &informe, QPrinter &impresora, QString *error)
{
    return imprimir(std::vector<const Informe *>{&informe}, impresora, error);
}

ResultadoImpresion imprimir(const std::vector<const Informe *> &informes, QPrinter &impresora,
                            QString *error)
{
    if (informes.empty())
        return ResultadoImpresion::Impreso;
    impresora.setFullPage(true);
    if (!informes.front()->caption().isEmpty())
        impresora.setDocName(informes.front()->caption());
    const QString archivo = impresora.outputFileName();
    if (archivo.isEmpty())
        return pintarInformes(impresora, informes) ? ResultadoImpresion::Impreso
                                                   : ResultadoImpresion::Fallo;
    // A job sent to a file (the printer dialog's "print to file") would go
    // straight over the file through Qt, which reports success on a full
    // disk: the same pages go through the checked writer instead.
    const QPageLayout &trabajo = impresora.pageLayout();
    const QPageLayout pagina(trabajo.pageSize(), trabajo.orientation(), QMarginsF());
    const bool escrito = escribirPdf(
        archivo, impresora.docName(), impresora.resolution(), pagina,
        [&](QPdfWriter &pdf) { return pintarInformes(pdf, informes); }, error);
    return escrito ? ResultadoImpresion::Impreso : ResultadoImpresion::ArchivoNoEscrito;
}

ResultadoImpresion imprimir(const Informe &informe, bool dialogo, QWidget *padre, QString *error)
{
    return imprimir(std::vector<const Informe *>{&informe}, dialogo, padre, error);
}

ResultadoImpresion imprimir(const std::vector<const Informe *> &informes, bool dialogo,
                            QWidget *padre, QString *error)
{
    QPrinter impresora(QPrinter::HighResolution);
    // With no printer there is none to point the job at; the dialog may still
    // send it to a file.
    const bool ninguna = impresoras().lista().isEmpty();
    if (!ninguna && !impresoras().preparar(impresora, impresoraActual()))
        return ResultadoImpresion::Fallo;
    // The paper the preview showed; the printer dialog may still change it.
    impresora.setPageSize(papelActual());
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
    QString motivo;
    const ResultadoImpresion r = imprimir(informes, impresora, &motivo);
    if (r == ResultadoImpresion::ArchivoNoEscrito) {
        ui::Mensajes::informar(padre, motivo, ui::IconoMensaje::Exclamacion);
        if (error)
            *error = motivo;
    }
    return r;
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
