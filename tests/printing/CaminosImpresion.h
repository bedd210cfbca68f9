#pragma once

#include "core/Servicios.h"
#include "data/Sesion.h"
#include "editor/APLwDocumentos.h"
#include "engine/APLwSysRep.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "fixtures/PlataformaPrueba.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/PacienteActual.h"
#include "printing/APLwDocumentosImprimirTodos.h"
#include "printing/ImpresorasPrueba.h"
#include "printing/LectorPdf.h"
#include "structures/APLwDocumentosAdmin.h"
#include "ui/BotonPlano.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The roads a user has to print a clinical document, each driven as a person
// does and sent to a PDF: "estructura" (the structure window's print options,
// "Escoger impresora"), "documentos" (the main window's documents pane, its
// print menu), "lote" (the pane's print-all window, on the current printer),
// "entrada" ("Abrir" on the pane, then the record-entry window's print pop-up)
// and "guardada" (a new entry of the structure stored with the record-entry
// window's Guardar, its fields holding their defaults, then printed there;
// the entry stays stored). "vista previa estructura", "vista previa
// documentos" and "vista previa entrada" take "Ver en pantalla" in the same
// windows and print from the preview with its own "Imprimir"; "exportar
// estructura", "exportar documentos", "exportar entrada" and "exportar
// guardada" take "Ver en pantalla" and write the PDF with the preview's
// "Exportar PDF...". The patient has one stored entry, of the structure.
class CaminosImpresion
{
public:
    struct Documento {
        QString noHistoria;
        QString paciente;
        QString estructura;
        QString titulo;
    };

    explicit CaminosImpresion(PlataformaPrueba &plataforma) : m_plataforma(plataforma) {}

    // The main window with `d`'s patient open on the documents module and its
    // stored entry shown in the pane; null when it is not.
    mainwindow::APLwAPP *principal(const Documento &d)
    {
        if (!m_principal) {
            m_principal = std::make_unique<mainwindow::APLwAPP>();
            if (!m_principal->proIniciar_Interfaz())
                return nullptr;
        }
        mainwindow::APLwAPP &w = *m_principal;
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return nullptr;
        w.componentes()->paciente()->proAPP_proPacienteABRIR(d.noHistoria, d.paciente);
        w.BarraMenuVerLista1_Item_Click(2);
        auto *lista = control<QTableWidget>(w, "ModuloDOCBarraL_LST");
        if (!lista || lista->rowCount() != 1)
            return nullptr;
        lista->selectRow(0);
        return data::sesion().ZUVGLvDocMostradoNo > 0 ? &w : nullptr;
    }

    // "Abrir" on the pane: the record-entry window on the stored entry.
    editor::APLwDocumentos *abrirGuardada(const Documento &d)
    {
        mainwindow::APLwAPP *w = principal(d);
        if (!w)
            return nullptr;
        const QList<QWidget *> antes = QApplication::topLevelWidgets();
        pulsar(control<QPushButton>(*w, "ModuloDOC_BRRBTN(2)"));
        return editorNuevo(antes);
    }

    // A new entry of `d`'s structure stored with the toolbar's Guardar, the
    // save confirmation answered "Guardar": the window in its stored view.
    editor::APLwDocumentos *guardarNueva(const Documento &d)
    {
        core::ParametrosEditor p;
        p.inProceso = 1;
        p.inPacienteNombre = d.paciente;
        p.inPacienteNoKX = d.noHistoria;
        p.inDocumentoTitulo = d.titulo;
        p.inDocumentoNombre = d.estructura;
        editor::APLwDocumentos *w = entrada_programa::abrirEditor(p);
        if (!w || !QTest::qWaitForWindowExposed(w))
            return nullptr;
        const std::function<int(QDialog &)> antes = m_plataforma.alEjecutar;
        m_plataforma.alEjecutar = [antes](QDialog &dialogo) {
            if (dialogo.objectName() != "APLwDocumentosGuardar")
                return antes ? antes(dialogo) : int(QDialog::Rejected);
            if (auto *b = dialogo.findChild<QAbstractButton *>("BotonGuardar"))
                b->click();
            return dialogo.result();
        };
        auto *guardar = control<ui::BotonPlano>(*w, "BotonGuardar");
        pulsar(guardar);
        m_plataforma.alEjecutar = antes;
        return guardar->isVisible() ? nullptr : w;
    }

    // Prints `d` by road `camino` into the PDF at `ruta`.
    void imprimir(const QString &camino, const Documento &d, const QString &ruta)
    {
        QFile::remove(ruta);
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        const std::function<int(QDialog &)> antes = m_plataforma.alEjecutar;
        const std::function<int(QDialog &)> pdf = imprimirEnPdf(ruta);
        const bool exportar = camino.startsWith("exportar ");
        const auto salida = [this, exportar, ruta](engine::APLwSysRep &v) {
            if (exportar)
                m_plataforma.archivos.enqueue(ruta);
            if (auto *b = v.findChild<QPushButton *>(exportar ? "ExportarPDF" : "Imprimir"))
                b->click();
        };
        // The printer dialog sends the job to `ruta`; the print-all window
        // prints its ticked rows, a modal preview prints or exports from
        // itself; every other window goes as before.
        m_plataforma.alEjecutar = [pdf, antes, salida](QDialog &dialogo) {
            if (qobject_cast<QPrintDialog *>(&dialogo))
                return pdf(dialogo);
            if (auto *v = qobject_cast<engine::APLwSysRep *>(&dialogo)) {
                salida(*v);
                return int(QDialog::Rejected);
            }
            if (auto *v = qobject_cast<printing::APLwDocumentosImprimirTodos *>(&dialogo)) {
                control<ui::BotonPlano>(*v, "BotonImprimir")->click();
                return int(QDialog::Rejected);
            }
            return antes ? antes(dialogo) : int(QDialog::Rejected);
        };
        const bool previa = exportar || camino.startsWith("vista previa ");
        const QString donde = exportar ? camino.mid(9) : previa ? camino.mid(13) : camino;
        // "Ver en pantalla" is the first print option, "Escoger impresora" the second.
        const int opcion = previa ? 1 : 2;
        if (donde == "estructura") {
            structures::APLwDocumentosAdmin w;
            w.proFormDatos_Mostrar("Documento", d.estructura);
            w.show();
            if (QTest::qWaitForWindowExposed(&w))
                control<ui::BotonPlano>(w, "BotonImprimirOpcionesBTN", opcion)->click();
            w.proFormDatos_MarcarCambios(false);
        } else if (donde == "documentos") {
            if (mainwindow::APLwAPP *w = principal(d)) {
                pulsar(control<QPushButton>(*w, "ModuloDOC_BRRBTN(3)"));
                pulsar(control<QPushButton>(*w, "FormMenuImprimirOPT", opcion));
            }
        } else if (donde == "lote") {
            if (mainwindow::APLwAPP *w = principal(d)) {
                pulsar(control<QPushButton>(*w, "ModuloDOCBarraL_BTNdocsImp"));
                QFile::copy(impresoras.pdf("A"), ruta);
            }
        } else if (donde == "entrada" || donde == "guardada") {
            editor::APLwDocumentos *e = donde == "entrada" ? abrirGuardada(d) : guardarNueva(d);
            if (e) {
                pulsar(control<ui::BotonPlano>(*e, "BotonImprimirOpciones"));
                pulsar(control<QLabel>(*e, "BotonImprimirMenuOPTdonde_LBL", opcion));
                pulsar(control<ui::BotonPlano>(*e, "BotonImprimirMenuBTN"));
            }
        }
        // A preview left open, modeless, prints or exports from itself.
        if (engine::APLwSysRep *v = engine::APLwSysRep::abierta())
            salida(*v);
        entrada_programa::cerrarEditores();
        m_plataforma.alEjecutar = antes;
        engine::proReporteCerrar();
    }

    // Closes the main window.
    void cerrar() { m_principal.reset(); }

private:
    static void pulsar(QWidget *c)
    {
        QVERIFY(c && c->isVisible() && c->isEnabled());
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    }

    static editor::APLwDocumentos *editorNuevo(const QList<QWidget *> &antes)
    {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (!antes.contains(v))
                if (auto *e = qobject_cast<editor::APLwDocumentos *>(v))
                    return QTest::qWaitForWindowExposed(e) ? e : nullptr;
        return nullptr;
    }

    PlataformaPrueba &m_plataforma;
    std::unique_ptr<mainwindow::APLwAPP> m_principal;
};
