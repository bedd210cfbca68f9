#include "core/SesionPrueba.h"

#include "core/Servicios.h"
#include "data/ArchivosRecuperacion.h"
#include "data/Carpetas.h"
#include "data/TextoArchivo.h"
#include "documents/ArreglosCampos.h"
#include "editor/APLwDocumentos.h"
#include "editor/APLwDocumentosPendientes.h"
#include "engine/APLwSysRep.h"
#include "engine/Instancias.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "fixtures/ManosPrincipal.h"
#include "fixtures/PacientesClinica.h"
#include "fixtures/SolicitudesTurnexa.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/SolicitudesUdp.h"
#include "printing/APLwDocumentosImprimirTodos.h"
#include "printing/ImpresorasPrueba.h"
#include "printing/LectorPdf.h"
#include "ui/BotonPlano.h"

#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>

using P = SesionPrueba;
using manos::clicFila;
using manos::primerasLineas;
using manos::teclear;

namespace
{

using Paciente = PacienteClinica;

// The patient every action starts on, and the one a request opens meanwhile.
const Paciente kPedro{"H2",
                      "Pedro Gómez Díaz",
                      "79000222",
                      {"Control Pedro 3", "Control Pedro 2", "Control Pedro 1"},
                      {"Rx Pedro", "Laboratorio Pedro"}};
const Paciente kAna{"H1",
                    "Ana María Ruiz",
                    "51000111",
                    {"Consulta Ana 2", "Consulta Ana 1"},
                    {"Rx Ana", "Laboratorio Ana"}};

// The stored file name of an attachment of the fixture.
QString archivoAdjunto(const Paciente &p, int i)
{
    return QString("%1DA0%2012408000%2 - %3.pdf").arg(p.historia).arg(i + 1).arg(p.adjuntos.at(i));
}

// The entries each patient left pending on this computer: three of Ana's,
// two of Pedro's, so that the side bar's line tells whose it counts.
int pendientesDe(const Paciente &p)
{
    return p.historia == kAna.historia ? 3 : 2;
}

// The recovery file of pending entry `i` of `p`, as the editor names it.
QString archivoPendiente(const Paciente &p, int i)
{
    return QString("2024031%1-%2-EVOLUCION-0000000%1.zuvkxdr").arg(i + 1).arg(p.historia);
}

// What the side bar's pending line reads for `n` pending entries.
QString lineaPendientes(int n)
{
    return n == 0   ? "Ninguno"
           : n == 1 ? "Se encontró un documento"
                    : QString("Se encontró %1 documentos").arg(n);
}

// What the store and the folders hold of one patient.
struct Guardado {
    bool fila = false;               // its Pacientes row
    QMap<QString, QString> adjuntos; // display name -> stored file
    QStringList archivos;            // its files in the folder (attachments and photo)
    QStringList motivos;             // the EVOLUCION field of each entry, by number
    QVariant imagen;                 // Pacientes.Imagen
    QStringList pendientes;          // its pending entries' files in the recovery folder
};

} // namespace

// An action holds its subject from its start: whatever a request of the
// appointment diary or the main window's activation refresh makes current
// while the action's question, dialog or second window is up, the action
// touches only the rows and files of the patient it began on, and the window
// ends with the menus and lock that the patient shown needs. Each action is
// driven with the mouse and keys on the main window the sign-in opens; the
// replaced platform makes "meanwhile" happen while its message box or dialog
// is up.
class TstSujetoAccion : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m;
    std::unique_ptr<QTemporaryDir> m_trabajos;
    std::unique_ptr<ImpresorasPrueba> m_impresoras;
    mainwindow::APLwAPP *m_w = nullptr;

    PlataformaPrueba &plataforma() const { return m->plataforma(); }

    bool ejecutar(const QString &sql, const QVariantList &valores)
    {
        const data::ResultadoBd r = data::Bd::ejecutar(m->clinica.cadenaDatos(), sql, valores);
        if (!r.ok)
            qWarning() << r.error.descripcion;
        return r.ok;
    }

    QString carpetaArchivo() const { return m->clinica.programa() + "ZUV Datos/Archivo/"; }
    QString carpetaPlantillas() const { return m->clinica.programa() + "ZUV Datos/Plantillas/"; }
    static QString carpetaRecuperacion() { return data::Carpetas::recuperacion(); }

    bool agregar(const Paciente &p, const QString &primerNombre, const QString &otrosNombres,
                 const QString &primerApellido, const QString &otrosApellidos)
    {
        if (!guardarPaciente(m->clinica, p,
                             {primerNombre, otrosNombres, primerApellido, otrosApellidos}, true))
            return false;
        for (int i = 0; i < p.adjuntos.size(); ++i)
            if (!ejecutar("INSERT INTO DocumentosAdjuntos (NoHistoria, Nombre, Archivo, "
                          "RegistroFecha, RegistroUsuario) VALUES (?, ?, ?, ?, ?)",
                          {p.historia, p.adjuntos.at(i), archivoAdjunto(p, i),
                           QDateTime(QDate(2024, 1, i + 1), QTime(8, 0)), QString("Ana Pérez")}))
                return false;
        return true;
    }

    // The attachments' files, as each test starts.
    bool ponerArchivos()
    {
        QDir(carpetaArchivo()).removeRecursively();
        if (!QDir().mkpath(carpetaArchivo()))
            return false;
        for (const Paciente *p : {&kAna, &kPedro})
            for (int i = 0; i < p->adjuntos.size(); ++i) {
                QFile f(carpetaArchivo() + archivoAdjunto(*p, i));
                if (!f.open(QIODevice::WriteOnly) || f.write("%PDF-1.4 " + p->nombre.toUtf8()) < 0)
                    return false;
            }
        return true;
    }

    // The pending entries' recovery files, as each test starts (the sign-in counts them).
    bool ponerPendientes()
    {
        QDir carpeta(carpetaRecuperacion());
        for (const QString &n : carpeta.entryList(QDir::Files))
            if (!carpeta.remove(n))
                return false;
        for (const Paciente *p : {&kAna, &kPedro})
            for (int i = 0; i < pendientesDe(*p); ++i)
                if (!data::Texto::escribirLineas(carpeta.filePath(archivoPendiente(*p, i)),
                                                 {"EVOLUCION", "Evolución médica", p->historia,
                                                  p->nombre, "Ana Pérez", "[Campos]",
                                                  "motivo=pendiente"},
                                                 data::Texto::Respaldo::Rechazar, true)
                         .ok)
                    return false;
        return true;
    }

    Guardado guardado(const Paciente &p) const
    {
        Guardado g;
        const QString cadena = m->clinica.cadenaDatos();
        const data::ResultadoBd fila = data::Bd::consultar(
            cadena, "SELECT Imagen FROM Pacientes WHERE NoHistoria = ?", {p.historia});
        g.fila = fila.ok && !fila.vacio();
        if (g.fila)
            g.imagen = fila.valor(0, "Imagen");
        const data::ResultadoBd a = data::Bd::consultar(
            cadena, "SELECT Nombre, Archivo FROM DocumentosAdjuntos WHERE NoHistoria = ?",
            {p.historia});
        for (const QSqlRecord &r : a.filas)
            g.adjuntos.insert(r.value(0).toString(), r.value(1).toString());
        for (const QString &n : QDir(carpetaArchivo()).entryList(QDir::Files, QDir::Name))
            if (n.startsWith(p.historia + "DA") || n.startsWith(p.historia + "DP"))
                g.archivos << n;
        const data::ResultadoBd e = data::Bd::consultar(
            cadena, "SELECT motivo FROM EVOLUCION WHERE NoHistoria = ? ORDER BY NoDocumento",
            {p.historia});
        for (const QSqlRecord &r : e.filas)
            g.motivos << r.value(0).toString();
        for (const QString &n : QDir(carpetaRecuperacion()).entryList(QDir::Files, QDir::Name))
            if (n.contains("-" + p.historia + "-") && n.endsWith(data::Recuperacion::kPendiente))
                g.pendientes << n;
        return g;
    }

    // What the fixture stored for `p`, before any action.
    Guardado comoAlInicio(const Paciente &p) const
    {
        Guardado g;
        g.fila = true;
        for (int i = 0; i < p.adjuntos.size(); ++i) {
            g.adjuntos.insert(p.adjuntos.at(i), archivoAdjunto(p, i));
            g.archivos << archivoAdjunto(p, i);
        }
        g.archivos.sort();
        for (int i = p.entradas.size() - 1; i >= 0; --i)
            g.motivos << p.entradas.at(i);
        for (int i = 0; i < pendientesDe(p); ++i)
            g.pendientes << archivoPendiente(p, i);
        g.pendientes.sort();
        return g;
    }

    void comparar(const Guardado &visto, const Guardado &esperado, const char *quien)
    {
        QVERIFY2(visto.fila == esperado.fila, quien);
        QCOMPARE(visto.adjuntos, esperado.adjuntos);
        QCOMPARE(visto.archivos, esperado.archivos);
        QCOMPARE(visto.motivos, esperado.motivos);
        QCOMPARE(visto.imagen.isNull(), esperado.imagen.isNull());
        QCOMPARE(visto.pendientes, esperado.pendientes);
    }

    // ------------------------------------------------------------ the user's hands

    manos::Principal mano() const { return manos::Principal(m_w); }
    template <typename T = QWidget> T *c(const QString &nombre) const
    {
        return mano().c<T>(nombre);
    }
    void clic(QWidget *w) { mano().clic(w); }
    void clic(const QString &nombre) { mano().clic(nombre); }
    void escribir(const QString &nombre, const QString &texto) { mano().escribir(nombre, texto); }
    void tab() { mano().tab(); }
    void abrir(const Paciente &p) { mano().abrir(p.nombre); }
    void ver(int modulo) { mano().ver(modulo); }

    void alaVista(QWidget *w) { mano().alaVista(w); }

    void elegirAdjunto(const QString &nombre) { mano().elegirAdjunto(nombre); }

    // Picks the file `nombre` in the templates browser: its row, then Enter.
    void elegirPlantilla(const QString &nombre)
    {
        auto *lista = c<QTableWidget>("ModuloPAC_Form_DocsAd_PlantillasLST");
        QVERIFY(lista && lista->isVisible());
        for (int i = 0; i < lista->rowCount(); ++i)
            if (lista->item(i, 0) && lista->item(i, 0)->text() == nombre) {
                clicFila(lista, i);
                QVERIFY(lista->hasFocus());
                QTest::keyClick(lista, Qt::Key_Return);
                return;
            }
        QFAIL(qPrintable("el navegador no lista " + nombre));
    }

    void botonAdjuntos(int i) { mano().botonAdjuntos(i); }

    // ------------------------------------------------------------ meanwhile

    // What arrives while an action waits: an open-patient request of the
    // appointment diary for `otro`, or the main window's activation after
    // another window stored an entry (refresh code 10).
    bool entretanto(const QString &que, const Paciente &otro)
    {
        if (que == "solicitud") {
            enviarSolicitud(otro);
            return QTest::qWaitFor(
                [&] { return data::sesion().ZUVGLvPacienteNombre == otro.nombre; });
        }
        data::sesion().pedirRefresco(10);
        return volverAlPrincipal();
    }

    // Another window comes and goes; the main window is active again and
    // serves the refresh asked meanwhile.
    bool volverAlPrincipal()
    {
        QWidget otra;
        otra.setObjectName("OtraVentana");
        otra.resize(200, 100);
        otra.show();
        otra.activateWindow();
        if (!QTest::qWaitForWindowActive(&otra))
            return false;
        otra.hide();
        m_w->activateWindow();
        return QTest::qWaitForWindowActive(m_w) &&
               QTest::qWaitFor([] { return data::sesion().refrescoPendiente() == 7; });
    }

    // A datagram of the appointment diary asking for `p`, to this window's listener.
    void enviarSolicitud(const Paciente &p) { turnexa::pedir(*m_w, p.nombre); }

    // ------------------------------------------------------------ what must show

    // The window shows `p` (with `entradas` stored entries) with the menus free.
    void muestra(const Paciente &p, const QStringList &entradas)
    {
        const data::Sesion &s = data::sesion();
        QCOMPARE(s.ZUVGLvPacienteNombre, p.nombre);
        QCOMPARE(c<QPushButton>("BarraMenuBuscarBTN")->text(), p.nombre);
        QCOMPARE(c<QLineEdit>("ModuloPAC_PacienteNombre")->text(), p.nombre.toUpper());
        QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(1)")->text(), p.historia);
        // (A null text stands for the entry stored by the test, whatever it shows.)
        const auto lineas = [&entradas](QTableWidget *grid) {
            QStringList r = primerasLineas(grid);
            for (int i = 0; i < r.size() && i < entradas.size(); ++i)
                if (entradas.at(i).isNull())
                    r[i] = QString();
            return r;
        };
        QCOMPARE(lineas(c<QTableWidget>("ModuloPACBarraL_LST")), entradas.mid(0, 5));
        QCOMPARE(lineas(c<QTableWidget>("ModuloDOCBarraL_LST")), entradas);
        QCOMPARE(c<QLabel>("ModuloPACBarraL_LBL(3)")->text(),
                 QString("%1 documentos").arg(entradas.size()));
        QCOMPARE(c<QLabel>("ModuloPACBarraL_LBL(4)")->text(),
                 lineaPendientes(guardado(p).pendientes.size()));
        sinBloqueo();
    }

    void sinBloqueo()
    {
        QVERIFY(!c("ModuloPACBarraL_LBL(1)")->isHidden());
        QVERIFY(!c("ModuloPACBarraL_LST")->isHidden());
        QVERIFY(c("ModuloPACBarraL_BTNagregarDoc")->isEnabled());
        QVERIFY(c("BarraMenuBuscarBTN")->isEnabled());
        QVERIFY(c("BarraMenuVer(1)")->isEnabled());
        QVERIFY(c("ModuloPAC_BRRBTN(1)")->isEnabled());
    }

    // The lock of a new patient: nothing of the patient before is offered.
    void bloqueado()
    {
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosProceso(), 1);
        for (int i = 1; i <= 4; ++i)
            QVERIFY(c(QString("ModuloPACBarraL_LBL(%1)").arg(i))->isHidden());
        QVERIFY(c("ModuloPACBarraL_LST")->isHidden());
        QVERIFY(!c("ModuloPACBarraL_BTNagregarDoc")->isEnabled());
        QVERIFY(!c("BarraMenuBuscarBTN")->isEnabled());
        QVERIFY(!c("BarraMenuVer(1)")->isEnabled());
        QVERIFY(!c("ModuloPAC_BRRBTN(1)")->isEnabled());
    }

    void muestraNinguno()
    {
        QVERIFY(data::sesion().ZUVGLvPacienteNombre.isEmpty());
        QCOMPARE(c<QPushButton>("BarraMenuBuscarBTN")->text(), QString("BUSCAR PACIENTE"));
        QCOMPARE(c<QTableWidget>("ModuloPACBarraL_LST")->rowCount(), 0);
        QCOMPARE(c<QTableWidget>("ModuloDOCBarraL_LST")->rowCount(), 0);
        QVERIFY(c("BarraMenuBuscarBTN")->isEnabled());
        QVERIFY(c("BarraMenuVer(1)")->isEnabled());
    }

    // The attachments grid lists exactly `nombres`.
    void listaAdjuntos(const QStringList &nombres)
    {
        auto *grid = c<QTableWidget>("ModuloPAC_Form_DocsAd_ListadoLST");
        QStringList vistos;
        for (int i = 0; i < grid->rowCount(); ++i)
            vistos << grid->item(i, 0)->text();
        vistos.sort();
        QStringList esperados = nombres;
        esperados.sort();
        QCOMPARE(vistos, esperados);
    }

    // ------------------------------------------------------------ the pending window

    // What the launcher does with the pending-documents window: shown, what
    // arrives meanwhile arrives, `pasos` run on its list, and it is closed.
    std::function<int(QDialog &)> enPendientes(const std::function<void()> &llegar,
                                               const std::function<void(QTableWidget &)> &pasos)
    {
        return [llegar, pasos](QDialog &d) {
            auto *v = qobject_cast<editor::APLwDocumentosPendientes *>(&d);
            if (!v)
                return int(QDialog::Rejected);
            v->show();
            if (QTest::qWaitForWindowExposed(v)) {
                llegar();
                if (auto *listado = control<QTableWidget>(*v, "Listado"))
                    pasos(*listado);
            }
            v->hide();
            return int(QDialog::Rejected);
        };
    }

    // Deletes row `fila` of the pending-documents window's list, answering "Sí".
    void eliminarPendiente(QTableWidget &listado, int fila)
    {
        clicFila(&listado, fila);
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clicComoPersona(control<ui::BotonPlano>(*listado.window(), "BotonEliminar"));
    }

    // ------------------------------------------------------------ the entry window

    // Opens a new entry for the current patient from the side bar.
    editor::APLwDocumentos *nuevaEntrada()
    {
        const QList<editor::APLwDocumentos *> antes = entrada_programa::editoresVisibles();
        clicComoPersona(c("ModuloPACBarraL_BTNagregarDoc"));
        QWidget *item = c("FormMenuDOCS_Item(0)");
        if (!item || !item->isVisible())
            return nullptr;
        clicComoPersona(item);
        for (editor::APLwDocumentos *w : entrada_programa::editoresVisibles())
            if (!antes.contains(w))
                return QTest::qWaitForWindowExposed(w) ? w : nullptr;
        return nullptr;
    }

    // Types the entry's reason and presses "Guardar", confirming the store.
    void guardarEntrada(editor::APLwDocumentos *w, const QString &motivo)
    {
        auto *campo =
            control<QLineEdit>(*w, documents::nombreArreglo(documents::arreglo::TXT) + "(1)");
        QVERIFY(campo);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        clicComoPersona(campo);
        teclear(campo, motivo);
        clicComoPersona(control<ui::BotonPlano>(*w, "BotonGuardar"));
        QTRY_COMPARE(control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("OK"));
    }

    // Closes the entry window and comes back to the main window, whose
    // activation serves what the store asked.
    void cerrarEntrada(editor::APLwDocumentos *w)
    {
        clicComoPersona(control(*w, "FormBarraTituloBTN_Cerrar"));
        QTRY_VERIFY(entrada_programa::editoresVisibles().isEmpty());
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        QTRY_COMPARE(data::sesion().refrescoPendiente(), 7);
    }

    // ------------------------------------------------------------ signing in

    bool entrar()
    {
        P::entrar(m->iniciar(QString()), "Ana Pérez", "CLAVE");
        m_w = qobject_cast<mainwindow::APLwAPP *>(P::principalActiva());
        return m_w && turnexa::escucharAparte(*m_w);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m = std::make_unique<SesionPrueba>();
        QVERIFY(m->ok);
        QCOMPARE(entrada_programa::crearEvolucion(m->clinica), QString());
        QVERIFY(ejecutar("UPDATE OpcionesKX SET PacientesInfoBasica = ?, AdjuntoEliminar = ?, "
                         "AdjuntoAbrirAgregado = ?",
                         {true, true, false}));
        // The data folder: on SQLite this computer holds the store and so
        // the folder; on PostgreSQL the options name it.
        QVERIFY(ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?",
                         {m->clinica.programa() + "ZUV Datos/"}));
        QVERIFY(agregar(kAna, "Ana", "María", "Ruiz", ""));
        QVERIFY(agregar(kPedro, "Pedro", "", "Gómez", "Díaz"));
        // The shared templates: one whose name Pedro's attachments already use.
        QVERIFY(QDir().mkpath(carpetaPlantillas()));
        for (const char *plantilla : {"Consentimiento.pdf", "Rx Pedro.pdf"}) {
            QFile f(carpetaPlantillas() + QString::fromUtf8(plantilla));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4 plantilla") > 0);
        }
        QVERIFY(m->clinica.guardarCopia());
    }

    void init()
    {
        m->reiniciar();
        QVERIFY(ponerArchivos());
        QVERIFY(ponerPendientes());
        m_trabajos = std::make_unique<QTemporaryDir>();
        m_impresoras = std::make_unique<ImpresorasPrueba>(m_trabajos->path());
        m_w = nullptr;
        plataforma().alEjecutar = entrada_programa::confirmarGuardados;
    }

    void cleanup()
    {
        // The patient module outlives the main window: a row that failed
        // half-way must not leave its unsaved form to the next one.
        core::moduloPacientes().proPAC_FormDatos_Cambios(false);
        core::moduloPacientes().fijarFormDatosProceso(0);
        plataforma().alMensaje = nullptr;
        plataforma().alElegirArchivo = nullptr;
        plataforma().alPedirTexto = nullptr;
        entrada_programa::cerrarEditores();
        engine::proReporteCerrar();
        m->limpiar();
        m_impresoras.reset();
    }

    void cleanupTestCase() { m.reset(); }

    void acciones_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("entretanto");
        for (const char *accion :
             {"eliminar adjunto", "agregar adjunto", "plantilla", "plantilla con nombre repetido",
              "renombrar adjunto", "foto", "tarjeta", "imprimir documentos", "eliminar paciente",
              "entrada tras abrir otro", "nuevo paciente y entrada", "pendientes",
              "pendientes desde el menú"})
            for (const char *entretanto : {"solicitud", "activación"})
                QTest::addRow("%s, %s", accion, entretanto)
                    << QString(accion) << QString(entretanto);
    }

    void acciones()
    {
        QFETCH(QString, accion);
        QFETCH(QString, entretanto);
        const bool solicitud = entretanto == "solicitud";
        QVERIFY(entrar());
        abrir(kPedro);
        if (QTest::currentTestFailed())
            return;
        // What meanwhile made happen, checked once the action is over.
        bool llego = false;
        const auto llegar = [&] { llego = this->entretanto(entretanto, kAna); };

        Guardado pedro = comoAlInicio(kPedro);
        Guardado ana = comoAlInicio(kAna);
        // The patient shown afterwards and its entries; null: none.
        const Paciente *mostrado = solicitud ? &kAna : &kPedro;
        QStringList entradasMostradas = mostrado->entradas;

        if (accion == "eliminar adjunto") {
            elegirAdjunto("Rx Pedro");
            plataforma().alMensaje = [&] {
                plataforma().alMensaje = nullptr;
                llegar();
            };
            plataforma().respuestas.enqueue(ui::Respuesta::Si);
            botonAdjuntos(5);
            pedro.adjuntos.remove("Rx Pedro");
            pedro.archivos.removeAll(archivoAdjunto(kPedro, 0));
            listaAdjuntos(solicitud ? kAna.adjuntos : QStringList{"Laboratorio Pedro"});
        } else if (accion == "agregar adjunto") {
            const QString origen = m_trabajos->filePath("Ecografía.pdf");
            QFile f(origen);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4 eco") > 0);
            f.close();
            plataforma().momento = QDateTime(QDate(2024, 4, 2), QTime(10, 30, 15));
            plataforma().archivos.enqueue(origen);
            plataforma().alElegirArchivo = llegar;
            botonAdjuntos(2);
            const QString nuevo = "H2DA020424103015 - Ecografía.pdf";
            pedro.adjuntos.insert("Ecografía", nuevo);
            pedro.archivos << nuevo;
            pedro.archivos.sort();
            listaAdjuntos(solicitud ? kAna.adjuntos
                                    : QStringList{"Rx Pedro", "Laboratorio Pedro", "Ecografía"});
        } else if (accion == "plantilla") {
            // The templates browser belongs to the list it was opened over:
            // whatever arrives, nothing is picked for anyone behind the user.
            botonAdjuntos(1);
            QWidget *navegador = c("ModuloPAC_Form_DocsAd_Plantillas");
            QVERIFY(navegador->isVisible());
            llegar();
            QVERIFY(!navegador->isVisible());
            comparar(guardado(kPedro), pedro, "Pedro");
            comparar(guardado(kAna), ana, "Ana");
            if (QTest::currentTestFailed())
                return;
            // Picked again, a template goes to the patient shown.
            plataforma().momento = QDateTime(QDate(2024, 4, 2), QTime(10, 30, 15));
            botonAdjuntos(1);
            elegirPlantilla("Consentimiento.pdf");
            const Paciente &visto = solicitud ? kAna : kPedro;
            const QString nuevo = visto.historia + "DA020424103015 - Consentimiento.pdf";
            Guardado &suyo = solicitud ? ana : pedro;
            suyo.adjuntos.insert("Consentimiento", nuevo);
            suyo.archivos << nuevo;
            suyo.archivos.sort();
            listaAdjuntos(visto.adjuntos + QStringList{"Consentimiento"});
        } else if (accion == "plantilla con nombre repetido") {
            // Pedro has a "Rx Pedro" already: the pick asks for another
            // name, and what arrives meanwhile does not move it.
            plataforma().momento = QDateTime(QDate(2024, 4, 2), QTime(10, 30, 15));
            plataforma().entradas.clear();
            plataforma().entradas.enqueue("Rx Pedro 2");
            plataforma().alPedirTexto = llegar;
            const qsizetype preguntas = plataforma().preguntasTexto.size();
            botonAdjuntos(1);
            elegirPlantilla("Rx Pedro.pdf");
            QCOMPARE(plataforma().preguntasTexto.size(), preguntas + 1);
            QCOMPARE(plataforma().preguntasTexto.last().titulo,
                     QString("Documento adjunto ya existe"));
            const QString nuevo = "H2DA020424103015 - Rx Pedro 2.pdf";
            pedro.adjuntos.insert("Rx Pedro 2", nuevo);
            pedro.archivos << nuevo;
            pedro.archivos.sort();
            listaAdjuntos(solicitud ? kAna.adjuntos : kPedro.adjuntos + QStringList{"Rx Pedro 2"});
        } else if (accion == "renombrar adjunto") {
            elegirAdjunto("Rx Pedro");
            botonAdjuntos(4);
            auto *texto = c<QLineEdit>("ModuloPAC_Form_DocsAd_BTNRenameTXT");
            QVERIFY(texto->hasFocus());
            QTest::keyClick(texto, Qt::Key_A, Qt::ControlModifier);
            teclear(texto, "radiografía de tórax");
            llegar();
            // The frame went with the list it belonged to: nothing typed for
            // Pedro's file is applied to anyone. Another window coming and
            // going is no leaving the name box: the frame stays
            // with what was typed, for Pedro's file, applied to nobody until
            // "Aplicar"; leaving the box closes it.
            QWidget *aplicar = c("ModuloPAC_Form_DocsAd_BTNRenameBTNfrm");
            if (!solicitud) {
                QVERIFY(aplicar->isVisible());
                QCOMPARE(texto->text(), QString("radiografía de tórax"));
                QTest::keyClick(texto, Qt::Key_Tab);
            }
            QVERIFY(!aplicar->isVisible());
            comparar(guardado(kPedro), pedro, "Pedro");
            comparar(guardado(kAna), ana, "Ana");
            if (QTest::currentTestFailed())
                return;
            // Renaming goes on working on the patient shown.
            const Paciente &visto = solicitud ? kAna : kPedro;
            elegirAdjunto(visto.adjuntos.last());
            botonAdjuntos(4);
            QVERIFY(texto->hasFocus());
            QTest::keyClick(texto, Qt::Key_A, Qt::ControlModifier);
            teclear(texto, "  radiografía DE TÓRAX ");
            alaVista(aplicar);
            clic(aplicar);
            Guardado &suyo = solicitud ? ana : pedro;
            suyo.adjuntos.remove(visto.adjuntos.last());
            suyo.adjuntos.insert("Radiografía de tórax", archivoAdjunto(visto, 1));
            QStringList lista = visto.adjuntos;
            lista[1] = "Radiografía de tórax";
            listaAdjuntos(lista);
        } else if (accion == "foto") {
            const QString foto = m_trabajos->filePath("foto.jpg");
            QImage imagen(40, 40, QImage::Format_RGB32);
            imagen.fill(Qt::darkCyan);
            QVERIFY(imagen.save(foto, "JPG"));
            plataforma().archivos.enqueue(foto);
            plataforma().alElegirArchivo = llegar;
            QWidget *boton = c("ModuloPAC_Form_ItemImageBotonAdd");
            alaVista(boton);
            clic(boton);
            // The picture is in the form it was chosen for, or in none.
            const QString tag = c("ModuloPAC_Form_ItemImage")->property("Tag").toString();
            QCOMPARE(tag, solicitud ? QString() : foto);
            QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosCambios(), !solicitud);
            if (solicitud)
                QVERIFY(plataforma().textos().last().contains("se abrió otro paciente"));
            else
                QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(1)")->text(), kPedro.historia);
            // Nothing is stored before "Guardar".
            if (!solicitud) {
                plataforma().respuestas.enqueue(ui::Respuesta::No);
                clic("ModuloPAC_BRRBTN_C");
            }
        } else if (accion == "tarjeta") {
            plataforma().alEjecutar = [&](QDialog &d) {
                if (d.objectName() != "DialogoImpresora")
                    return int(QDialog::Rejected);
                llegar();
                return int(QDialog::Accepted);
            };
            clic("ModuloPAC_BRRBTN(3)");
            clic("FormMenuImprimirOPT(2)");
            const QString texto = textoPdf(m_impresoras->pdf("A"));
            QVERIFY2(texto.contains(kPedro.documento), qPrintable(texto));
            QVERIFY(!texto.contains(kAna.documento));
        } else if (accion == "imprimir documentos") {
            ver(2);
            QStringList vistas;
            plataforma().alEjecutar = [&](QDialog &d) {
                if (auto *v = qobject_cast<printing::APLwDocumentosImprimirTodos *>(&d)) {
                    v->show();
                    if (!QTest::qWaitForWindowExposed(v))
                        return int(QDialog::Rejected);
                    llegar();
                    clicComoPersona(control<ui::BotonPlano>(*v, "BotonVerPantalla"));
                    v->hide();
                } else if (qobject_cast<engine::APLwSysRep *>(&d)) {
                    if (engine::Informe *inf = engine::instanciaCargada(31)) {
                        vistas << inf->caption();
                    }
                }
                return int(QDialog::Rejected);
            };
            clic("ModuloDOCBarraL_BTNdocsImp");
            QStringList esperadas;
            for (int i = 0; i < kPedro.entradas.size(); ++i)
                esperadas << QString("%1 - %2 - 2024030%3 - Evolución médica")
                                 .arg(kPedro.nombre)
                                 .arg(i + 1, 2, 10, QChar('0'))
                                 .arg(kPedro.entradas.size() - i);
            QCOMPARE(vistas, esperadas);
            ver(1);
        } else if (accion == "eliminar paciente") {
            plataforma().alMensaje = [&] {
                plataforma().alMensaje = nullptr;
                llegar();
            };
            plataforma().respuestas.enqueue(ui::Respuesta::Si);
            clic("ModuloPAC_BRRBTN(2)");
            pedro.fila = false;
            if (!solicitud)
                mostrado = nullptr;
        } else if (accion == "entrada tras abrir otro") {
            editor::APLwDocumentos *w = nuevaEntrada();
            QVERIFY(w);
            m_w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_w));
            llegar();
            guardarEntrada(w, "Motivo de Pedro");
            cerrarEntrada(w);
            pedro.motivos << "Motivo de Pedro";
            if (!solicitud)
                entradasMostradas.prepend(QString());
        } else if (accion == "nuevo paciente y entrada") {
            editor::APLwDocumentos *w = nuevaEntrada();
            QVERIFY(w);
            m_w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_w));
            clic("ModuloPAC_BRRBTN(1)");
            bloqueado();
            if (solicitud)
                llegar();
            else
                llego = true;
            guardarEntrada(w, "Motivo de Pedro");
            cerrarEntrada(w);
            pedro.motivos << "Motivo de Pedro";
            if (!solicitud) {
                // The refresh reloads the patient behind the lock, and keeps the lock.
                bloqueado();
                QCOMPARE(c<QLabel>("ModuloPACBarraL_LBL(3)")->text(),
                         QString("%1 documentos").arg(kPedro.entradas.size() + 1));
                clic("ModuloPAC_BRRBTN_C");
                entradasMostradas.prepend(QString());
            }
        } else if (accion == "pendientes") {
            // The side bar's pending line opens the window of Pedro's
            // pending entries; one is deleted after what arrives.
            auto *linea = c<QLabel>("ModuloPACBarraL_LBL(4)");
            QCOMPARE(linea->text(), lineaPendientes(pendientesDe(kPedro)));
            QString borrado;
            plataforma().alEjecutar = enPendientes(llegar, [&](QTableWidget &listado) {
                // The window still lists Pedro's, and deletes the one asked about.
                if (listado.rowCount() != pendientesDe(kPedro))
                    return;
                for (int i = 0; i < listado.rowCount(); ++i)
                    if (listado.item(i, 1)->text() != kPedro.historia)
                        return;
                borrado = listado.item(0, 5)->text();
                eliminarPendiente(listado, 0);
            });
            clic(linea);
            QVERIFY2(pedro.pendientes.removeOne(borrado), qPrintable(borrado));
        } else if (accion == "pendientes desde el menú") {
            // The main menu's window lists everyone's pending entries; all
            // of Pedro's are deleted after what arrives.
            plataforma().alEjecutar = enPendientes(llegar, [&](QTableWidget &listado) {
                for (int i = listado.rowCount() - 1; i >= 0; --i)
                    if (listado.item(i, 1)->text() == kPedro.historia)
                        eliminarPendiente(listado, i);
            });
            clic("BarraTituloBTN_Menu");
            clic("FormMenuBTN_DocumentosRecuperar");
            pedro.pendientes.clear();
            // The main window is active again and serves what the window asked.
            QVERIFY(volverAlPrincipal());
            // The pending line opens its window only while it counts some.
            plataforma().alEjecutar = nullptr;
            const int ventanas = plataforma().dialogos.size();
            clic("ModuloPACBarraL_LBL(4)");
            QCOMPARE(plataforma().dialogos.size() - ventanas, solicitud ? 1 : 0);
        } else {
            QFAIL(qPrintable("acción sin pasos: " + accion));
        }
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(llego, "lo que debía llegar entretanto no llegó");
        QVERIFY(plataforma().respuestas.isEmpty());

        // Only the action's own patient's rows and files changed.
        comparar(guardado(kPedro), pedro, "Pedro");
        if (QTest::currentTestFailed())
            return;
        comparar(guardado(kAna), ana, "Ana");
        if (QTest::currentTestFailed())
            return;

        // The menus and lock are as the patient shown needs.
        if (!mostrado)
            return muestraNinguno();
        if (QTest::currentTestFailed())
            return;
        muestra(*mostrado, entradasMostradas);
    }

    // "No" or Esc on "¿quieres que te la muestre?": the focus is back in the
    // item the user was leaving, typing goes on there, and leaving it again
    // asks again.
    void focoTrasLaOferta_data()
    {
        QTest::addColumn<bool>("nuevo");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("valor");
        QTest::addRow("nuevo paciente, No en Clinara No.") << true << 1 << kAna.historia;
        QTest::addRow("nuevo paciente, Esc en Documento No.") << true << 2 << kAna.documento;
        QTest::addRow("al modificar, No en Documento No.") << false << 2 << kAna.documento;
    }

    void focoTrasLaOferta()
    {
        QFETCH(bool, nuevo);
        QFETCH(int, item);
        QFETCH(QString, valor);
        QVERIFY(entrar());
        abrir(kPedro);
        if (nuevo)
            clic("ModuloPAC_BRRBTN(1)");
        if (QTest::currentTestFailed())
            return;
        const QString nombre = QString("ModuloPAC_Form_ItemText(%1)").arg(item);
        auto *caja = c<QLineEdit>(nombre);
        escribir(nombre, valor);
        // A message box of its own takes the activation while it is up, as
        // the desktop's does; "No" and Esc both answer No.
        int preguntas = 0;
        plataforma().alMensaje = [&] {
            ++preguntas;
            QWidget caja;
            caja.setObjectName("Mensaje");
            caja.resize(300, 120);
            caja.show();
            caja.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&caja));
        };
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        tab();
        QCOMPARE(preguntas, 1);
        QVERIFY(plataforma().textos().last().contains("¿quieres que te la muestre?"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(caja));
        QVERIFY(m_w->isActiveWindow());
        // Typing goes on in the item.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        teclear(QApplication::focusWidget(), "7");
        QCOMPARE(caja->text(), valor + "7");
        // Back to the taken value: leaving asks again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        tab();
        QCOMPARE(preguntas, 2);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(caja));
        // A value nobody holds lets the user go on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        teclear(QApplication::focusWidget(), "H77");
        tab();
        QCOMPARE(preguntas, 2);
        QVERIFY(QApplication::focusWidget() != caja);
        // The typing is given up: the patient module starts the next test unchanged.
        plataforma().alMensaje = nullptr;
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        clic("ModuloPAC_BRRBTN_C");
        QVERIFY(!core::moduloPacientes().ZUVPACvFormDatosCambios());
        QVERIFY(plataforma().respuestas.isEmpty());
    }

    // Opening a patient may stop on a message of its own (an attached file
    // that is gone); a request that arrives meanwhile is served once that
    // opening is over, whole: the window then shows the requested patient
    // alone, and the listener goes on serving requests.
    void aperturaInterrumpida_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addRow("abierto por una solicitud") << "solicitud";
        QTest::addRow("abierto desde la búsqueda") << "búsqueda";
    }

    void aperturaInterrumpida()
    {
        QFETCH(QString, como);
        QVERIFY(QFile::remove(carpetaArchivo() + archivoAdjunto(kPedro, 1)));
        QVERIFY(entrar());
        abrir(kAna);
        if (QTest::currentTestFailed())
            return;
        mainwindow::SolicitudesUdp *udp = m_w->componentes()->solicitudes();
        QSignalSpy leidas(udp, &mainwindow::SolicitudesUdp::abrirPaciente);
        bool leida = false;
        plataforma().alMensaje = [&] {
            plataforma().alMensaje = nullptr;
            enviarSolicitud(kAna);
            leida = leidas.wait();
            // The message stays while the user reads it: what was queued runs.
            QCoreApplication::processEvents();
        };
        if (como == "solicitud")
            enviarSolicitud(kPedro);
        else
            mano().buscar(kPedro.nombre, kPedro.nombre);
        QTRY_VERIFY(!plataforma().alMensaje);
        QVERIFY2(leida, "la solicitud que llegó durante el mensaje no se leyó");
        QVERIFY(plataforma().textos().last().contains("Laboratorio Pedro"));
        QTRY_COMPARE(data::sesion().ZUVGLvPacienteNombre, kAna.nombre);
        muestra(kAna, kAna.entradas);
        listaAdjuntos(kAna.adjuntos);
        if (QTest::currentTestFailed())
            return;
        // Later requests are still served.
        enviarSolicitud(kPedro);
        QTRY_COMPARE(data::sesion().ZUVGLvPacienteNombre, kPedro.nombre);
        muestra(kPedro, kPedro.entradas);
        listaAdjuntos({"Rx Pedro"});
    }

    // An entry stored in one window and another window's entry kept as
    // pending before the main window is back: the main window's activation
    // still reloads the stored entry, with the pending line.
    void refrescoTrasOtraVentana()
    {
        QVERIFY(entrar());
        abrir(kPedro);
        editor::APLwDocumentos *primera = nuevaEntrada();
        QVERIFY(primera);
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        editor::APLwDocumentos *segunda = nuevaEntrada();
        QVERIFY(segunda);
        guardarEntrada(primera, "Motivo de Pedro");
        // The second window's entry, kept as pending from its options.
        auto *campo =
            control<QLineEdit>(*segunda, documents::nombreArreglo(documents::arreglo::TXT) + "(1)");
        QVERIFY(campo);
        segunda->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(segunda));
        clicComoPersona(campo);
        teclear(campo, "Otro motivo");
        clicComoPersona(control<ui::BotonPlano>(*segunda, "BotonOpciones"));
        auto *pendiente = control<ui::BotonPlano>(*segunda, "BotonOpcionesMenuBTN", 2);
        QVERIFY(pendiente && pendiente->isVisible());
        clicComoPersona(pendiente);
        QCOMPARE(guardado(kPedro).pendientes.size(), pendientesDe(kPedro) + 1);
        // Back on the main window.
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        QTRY_COMPARE(data::sesion().refrescoPendiente(), 7);
        Guardado pedro = comoAlInicio(kPedro);
        pedro.motivos << "Motivo de Pedro";
        pedro.pendientes = guardado(kPedro).pendientes;
        comparar(guardado(kPedro), pedro, "Pedro");
        QStringList entradas = kPedro.entradas;
        entradas.prepend(QString());
        muestra(kPedro, entradas);
    }
};

QTEST_MAIN(TstSujetoAccion)
#include "tst_sujetoaccion.moc"
