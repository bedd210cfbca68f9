#include "app/Programa.h"
#include "core/Regional.h"
#include "core/RegistroAusente.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/ArchivosRecuperacion.h"
#include "data/Bd.h"
#include "data/EntradasRecuperacion.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/ArreglosCampos.h"
#include "documents/CampoPagina.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "editor/APLwDocumentos.h"
#include "editor/APLwDocumentosPendientes.h"
#include "editor/ArchivoRecuperacion.h"
#include "editor/AvisoRecuperacion.h"
#include "editor/RecuperacionEditor.h"
#include "editor/TomaRecuperacion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/CopiaRecuperacion.h"
#include "fixtures/DiscoLleno.h"
#include "fixtures/EntradaPrograma.h"
#include "fixtures/OtraEstacion.h"
#include "fixtures/SinPermisos.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/BarraLateral.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/PacienteActual.h"
#include "mainwindow/Pendientes.h"
#include "structures/TablaDatos.h"
#include "structures/TipoCampo.h"
#include "ui/BotonPlano.h"
#include "ui/CajaTextoLargo.h"
#include "ui/Colores.h"
#include "ui/Rejilla.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <algorithm>
#include <memory>

using namespace documents;
using editor::APLwDocumentos;

// Recovery copies of record-entry windows opened through the program's own
// wiring: patient "1234" "Paciente Ejemplo", structure "EVOLUCION" with a
// field of every kind, the recovery folder a temporary one, the clock fixed.
class TstRecuperacion : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    std::unique_ptr<QTemporaryDir> m_carpeta;
    QTemporaryDir m_raiz;
    int m_orden = 0;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }
    QString carpeta() const { return m_carpeta->path() + "/"; }

    bool campo(const QString &nombre, const QString &objeto, const QString &datos = "¶",
               const QString &formato = QString())
    {
        ++m_orden;
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"EVOLUCION", m_orden, nombre, nombre, objeto, "1", QString::number(m_orden * 2), "5",
             "1", formato, "50", "ZUV5¶" + datos, "0", true});
    }

    // History numbers of every character class the patient form takes, and
    // some it refuses, with their patients' names.
    static QList<std::pair<QString, QString>> historiasDeTodaClase()
    {
        return {{"H[1]", "Corchete Uno"},
                {"A/B", "Barra Dos"},
                {"..", "Puntos Tres"},
                {"Ñandú 7", "Ñandú Siete"},
                {"123456789012345", "Quince Largo"}};
    }

    static core::ParametrosEditor parametros(const QString &archivo = QString(),
                                             const QString &noHistoria = "1234",
                                             const QString &paciente = "Paciente Ejemplo")
    {
        core::ParametrosEditor p;
        p.inProceso = 1;
        p.inPacienteNombre = paciente;
        p.inPacienteNoKX = noHistoria;
        p.inDocumentoTitulo = "Evolución médica";
        p.inDocumentoNombre = "EVOLUCION";
        p.inRECUPERAR = !archivo.isEmpty();
        p.inRECUPERARarchivo = archivo;
        return p;
    }

    static APLwDocumentos *abrir(const core::ParametrosEditor &p)
    {
        return entrada_programa::abrirEditor(p);
    }

    template <class T> static T *control(APLwDocumentos *w, Arreglo arreglo, int i)
    {
        return w->pagina(1) ? w->pagina(1)->control<T>(arreglo, i) : nullptr;
    }

    QStringList archivos(const char *extension) const
    {
        QStringList r;
        const data::Recuperacion::Clase clase =
            data::Recuperacion::clasificar(QStringLiteral("x") + extension).clase;
        for (const QFileInfo &i : data::Recuperacion::archivos(carpeta(), clase))
            r << i.fileName();
        return r;
    }

    QByteArray leer(const QString &nombre) const
    {
        QFile f(carpeta() + nombre);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A recovery file written by hand, as this build writes one: header of
    // patient `noHistoria`, then `cuerpo`, then the line naming a new entry
    // unless `cuerpo` names one.
    void escribir(const QString &nombre, const QStringList &cuerpo,
                  const QString &noHistoria = "1234", const QString &paciente = "Paciente Ejemplo",
                  const QString &autor = "Administrador")
    {
        QStringList lineas{"EVOLUCION", "Evolución médica", noHistoria, paciente, autor};
        lineas << cuerpo;
        if (!std::any_of(cuerpo.cbegin(), cuerpo.cend(),
                         [](const QString &l) { return l.startsWith("[ENT]"); }))
            lineas << "[ENT]" + QString(QChar(0xB6)) + data::Recuperacion::nuevaIdentidad() +
                          QChar(0xB6);
        lineas << QString();
        QByteArray bytes;
        for (const QString &l : std::as_const(lineas))
            bytes += l.toUtf8() + "\r\n";
        QFile f(carpeta() + nombre);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF" + bytes);
    }

    // An automatic copy at every tick.
    static void copiaEnCadaTic()
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvOpcDClinicoGuardarAuto = true;
        s.ZUVGLvOpcDClinicoGuardarAutoCada = 1;
    }

    // A new entry with one picture of 40 x 30 pixels (`color`), its
    // automatic copies made at every tick.
    APLwDocumentos *entradaConFoto(const QColor &color)
    {
        copiaEnCadaTic();
        APLwDocumentos *w = abrir(parametros());
        QImage foto(40, 30, QImage::Format_RGB32);
        foto.fill(color);
        const QString png = m_raiz.filePath("foto.png");
        if (w && foto.save(png))
            w->proModulo_Imagen_Agregar(png, "Foto", false);
        return w;
    }

    // The part of a long text's box that the next key or paste replaces, chosen
    // with the keys: nothing (the caret at the end), everything, the first
    // line, the last character.
    enum Seleccion { kFin, kTodo, kPrimeraLinea, kUltimo };
    static void seleccionar(QPlainTextEdit *caja, int seleccion)
    {
        if (seleccion == kTodo) {
            QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        } else if (seleccion == kPrimeraLinea) {
            QTest::keyClick(caja, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(caja, Qt::Key_End, Qt::ShiftModifier);
        } else {
            QTest::keyClick(caja, Qt::Key_End, Qt::ControlModifier);
            if (seleccion == kUltimo)
                QTest::keyClick(caja, Qt::Key_Left, Qt::ShiftModifier);
        }
    }

    // The long text "nota" of a new entry's shown window, holding `antes`,
    // clicked into, with `seleccion` chosen; nullptr when it cannot be had.
    static QPlainTextEdit *notaElegida(const QString &antes, int seleccion)
    {
        APLwDocumentos *w = abrir(parametros());
        if (!w)
            return nullptr;
        w->show();
        auto *nota = control<QPlainTextEdit>(w, arreglo::MEM, 2);
        if (!QTest::qWaitForWindowExposed(w) || !nota)
            return nullptr;
        nota->setPlainText(antes);
        QTest::mouseClick(nota->viewport(), Qt::LeftButton, {}, nota->viewport()->rect().center());
        if (!QTest::qWaitFor([nota] { return nota->hasFocus(); }))
            return nullptr;
        seleccionar(nota, seleccion);
        return nota;
    }

    // What the long text holds after `puesto` goes in place of the part of
    // `antes` that `seleccion` chose.
    static QString conPuesto(const QString &antes, const QString &puesto, int seleccion)
    {
        switch (seleccion) {
        case kTodo:
            return puesto;
        case kPrimeraLinea:
            return puesto + antes.mid(antes.indexOf('\n'));
        case kUltimo:
            return antes.chopped(1) + puesto;
        default:
            return antes + puesto;
        }
    }

    // A copy `archivo` written by hand holding "hola", naming one picture,
    // "<base>-IMGS-01", a dark green JPEG.
    // The rows left once the pending window's only row, `archivo`, is
    // deleted ("Eliminar", "Sí"); -1 when that is not the row.
    int eliminarUnica(const QString &archivo, bool automatica)
    {
        editor::APLwDocumentosPendientes v;
        v.proDocumentos_proPUTarchivosEncontrado(automatica, QString());
        auto *listado = ::control<ui::Rejilla>(v, "Listado");
        if (listado->filas() != 1 || listado->celda(1, 6) != archivo)
            return -1;
        listado->setFilaSeleccionada(1);
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        v.BotonEliminar_Click();
        return listado->filas();
    }

    void copiaConFoto(const QString &archivo, const QString &base)
    {
        const QString s = QChar(0xB6);
        QImage foto(40, 30, QImage::Format_RGB32);
        foto.fill(Qt::darkGreen);
        QVERIFY(foto.save(carpeta() + base + "-IMGS-01.zuvkxdrimg", "JPEG"));
        escribir(archivo, {"[DOC]" + s + "EVOLUCION", "texto" + s + "hola" + s,
                           "[IMG]" + s + "Foto" + s + base + "-IMGS-01" + s});
    }

    // Whether `imagen` shows `color`, as a JPEG gives it back.
    static bool deColor(const QImage &imagen, const QColor &color)
    {
        if (imagen.isNull())
            return false;
        const QColor visto = imagen.pixelColor(imagen.width() / 2, imagen.height() / 2);
        return qAbs(visto.red() - color.red()) < 30 && qAbs(visto.green() - color.green()) < 30 &&
               qAbs(visto.blue() - color.blue()) < 30;
    }

    // The helper process holding the copies of `base`, as another program
    // of this user with a window on them does.
    void otroProgramaCon(QProcess &otro, const QString &base)
    {
        otro.start(QCoreApplication::applicationDirPath() + "/ayudante_recuperacion",
                   {carpeta(), "bloquear:" + base});
        QVERIFY(otro.waitForStarted());
        QByteArray salida;
        while (!salida.contains("LISTO") && otro.waitForReadyRead(20000))
            salida += otro.readAllStandardOutput();
        QVERIFY2(salida.contains("LISTO"), salida.constData());
    }

    // What another program says when it tries to hold the copies of `base`.
    QByteArray otroProgramaIntenta(const QString &base)
    {
        QProcess otro;
        otro.start(QCoreApplication::applicationDirPath() + "/ayudante_recuperacion",
                   {carpeta(), "bloquear:" + base});
        if (!otro.waitForStarted())
            return "no empezó";
        QByteArray salida;
        while (!salida.contains("LISTO") && !salida.contains("OCUPADA") &&
               otro.waitForReadyRead(20000))
            salida += otro.readAllStandardOutput();
        otro.kill();
        otro.waitForFinished();
        return salida.trimmed();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900"));
        QVERIFY(m_clinica->agregarPaciente("P1", "Uno Primero", "901"));
        QVERIFY(m_clinica->agregarPaciente("P2", "Dos Segundo", "902"));
        QVERIFY(m_clinica->agregarPaciente("555", "O'Brien", "903"));
        for (const auto &[noHistoria, nombre] : historiasDeTodaClase())
            QVERIFY(m_clinica->agregarPaciente(noHistoria, nombre, "9" + nombre));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"EVOLUCION", "Evolución médica", true}));
        QVERIFY(campo("texto", "TXTCT"));
        QVERIFY(campo("nota", "TXTAM"));
        QVERIFY(campo("peso", "NUMER"));
        QVERIFY(campo("fecha", "FECHA", "¶", "mm/dd/yyyy"));
        QVERIFY(campo("fuma", "OSINO"));
        QVERIFY(campo("lado", "LSTDO", "¶izquierdo;derecho"));
        QVERIFY(campo("busca", "BUSBD", "¶SELECT Nombre FROM Pacientes;ZUV Datos"));
        QVERIFY(campo("calculo", "CPOCA", "¶[peso]*823"));
        QVERIFY(campo("titulo", "TTULO"));
        // Another structure, with a field EVOLUCION has not got.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"OTRA", "Otra", true}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"OTRA", 1, "otro", "otro", "TXTCT", "1", "2", "5", "1", "", "50", "ZUV5¶¶", "0",
             true}));
        // A structure whose list never ends on its own: only its time limit stops it.
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"LENTA", "Lista lenta", true}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"LENTA", 1, "lista", "lista", "LSTBD", "1", "2", "5", "1", "", "50",
             "ZUV5¶¶WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
             "SELECT x FROM c WHERE x < 0;ZUV Datos",
             "0", true}));
    }

    void init()
    {
        m_carpeta = std::make_unique<QTemporaryDir>();
        QVERIFY(m_carpeta->isValid());
        QFile::remove(m_clinica->programa() + "SE.log");
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2024, 3, 15), m_raiz.path()));
        data::Sesion &s = data::sesion();
        s.ZUVGLvCarpetaRecuperacion = carpeta();
        plataforma().momento = QDateTime(QDate(2024, 3, 15), QTime(15, 5));
        plataforma().mensajes.clear();
        plataforma().respuestas.clear();
        plataforma().dialogos.clear();
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
    }

    void cleanup() { QVERIFY(entrada_programa::cerrarEditores()); }

    // ---- writing and taking up ---------------------------------------------

    void idaYVuelta()
    {
        APLwDocumentos *w = abrir(parametros());
        QVERIFY(w);
        control<QLineEdit>(w, arreglo::TXT, 1)->setText("x¶y");
        control<QPlainTextEdit>(w, arreglo::MEM, 2)->setPlainText("primera\nsegunda");
        auto *peso = control<QLineEdit>(w, arreglo::NUM, 3);
        peso->setText("1,5");
        controles::fijarTag(peso, 1.5);
        auto *fecha = control<QLineEdit>(w, arreglo::FCH, 4);
        fecha->setText("03/05/2024");
        controles::fijarTag(fecha, QDate(2024, 3, 5));
        controles::fijarTag(control<QLabel>(w, arreglo::OSN, 5), "SI");
        control<QLineEdit>(w, arreglo::LST, 6)->setText("derecho");
        control<QLineEdit>(w, arreglo::BBD, 7)->setText("Dos Segundo");
        auto *calculo = control<QLineEdit>(w, arreglo::CAL, 8);
        calculo->setText("1234,5");
        controles::fijarTag(calculo, 1234.5);
        w->proModulo_Prescripcion_Agregar("Receta", "Acetaminofén\r\ncada 8 horas", false, 0,
                                          false);
        w->proModulo_Prescripcion_Agregar("Control", "En un mes", false, 0, false);
        QImage imagen(64, 48, QImage::Format_RGB32);
        imagen.fill(Qt::darkGreen);
        const QString png = m_raiz.filePath("foto.png");
        QVERIFY(imagen.save(png));
        w->proModulo_Imagen_Agregar(png, "Radiografía", false);

        QVERIFY(w->proGeneral_Recuperar_Guardar(0));
        QVERIFY(!w->estado().ZUVDOCvFormDatosCambios);
        // The window stays open for more typing: its clock goes on.
        QVERIFY(::control<QTimer>(*w, "PanelResumenTiempo")->isActive());
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("Guardar"));
        QCOMPARE(data::sesion().refrescoPendiente(), 40);
        QCOMPARE(data::sesion().ZUVGLvPendientesPacientes, QStringList{"1234"});
        const QStringList pendientes = archivos(data::Recuperacion::kPendiente);
        QCOMPARE(pendientes.size(), 1);
        const QString archivo = pendientes.first();
        QVERIFY(QRegularExpression("^20240315-1234-EVOLUCION-[0-9a-f]{8}\\.zuvkxdr$")
                    .match(archivo)
                    .hasMatch());
        const QString texto = data::Texto::decodificar(leer(archivo));
        for (const char *linea :
             {"texto¶x¶y¶\r\n", "nota¶primera{ENTER}segunda¶\r\n", "peso¶1,5¶\r\n",
              "fecha¶05/03/2024¶\r\n", "fuma¶SI¶\r\n", "lado¶derecho¶\r\n",
              "busca¶Dos Segundo¶\r\n", "calculo¶1234,5¶\r\n", "titulo¶¶\r\n",
              "[PRE]¶Receta¶Acetaminofén{ENTER}cada 8 horas¶\r\n"})
            QVERIFY2(texto.contains(QString::fromUtf8(linea)), qPrintable(texto));
        QCOMPARE(QFile::permissions(carpeta() + archivo) & 0xF0FF,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        w->close();
        QTRY_VERIFY(entrada_programa::editoresVisibles().isEmpty());

        APLwDocumentos *r = abrir(parametros(archivo));
        QVERIFY(r);
        QCOMPARE(r->estado().ZUVDOCvFormDatosProceso, 1);
        QVERIFY(r->estado().ZUVDOCvFormDatosCambios);
        QVERIFY(::control<QTimer>(*r, "PanelResumenTiempo")->isActive());
        QCOMPARE(r->documentos(), 1);
        QCOMPARE(control<QLineEdit>(r, arreglo::TXT, 1)->text(), QString("x¶y"));
        QCOMPARE(control<QPlainTextEdit>(r, arreglo::MEM, 2)->toPlainText(),
                 QString("primera\nsegunda"));
        QCOMPARE(controles::tag(control<QLineEdit>(r, arreglo::NUM, 3)).toDouble(), 1.5);
        QCOMPARE(control<QLineEdit>(r, arreglo::NUM, 3)->text(), QString("1,5"));
        QCOMPARE(controles::tag(control<QLineEdit>(r, arreglo::FCH, 4)).toDate(),
                 QDate(2024, 3, 5));
        QCOMPARE(control<QLineEdit>(r, arreglo::FCH, 4)->text(), QString("03/05/2024"));
        QCOMPARE(controles::tag(control<QLabel>(r, arreglo::OSN, 5)).toString(), QString("SI"));
        QCOMPARE(control<QLineEdit>(r, arreglo::LST, 6)->text(), QString("derecho"));
        QCOMPARE(control<QLineEdit>(r, arreglo::BBD, 7)->text(), QString("Dos Segundo"));
        QCOMPARE(controles::tag(control<QLineEdit>(r, arreglo::CAL, 8)).toDouble(), 1234.5);
        const ui::Rejilla *recetas = ::control<ui::Rejilla>(*r, "PanelPrescripcionesLST");
        QCOMPARE(recetas->filas(), 2);
        QCOMPARE(recetas->celda(1, 1), QString("Receta"));
        QCOMPARE(recetas->celda(1, 2), QString("Acetaminofén\r\ncada 8 horas"));
        QCOMPARE(recetas->celda(2, 2), QString("En un mes"));
        QCOMPARE(::control<documents::PanelImagenes>(*r, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 1);
        QCOMPARE(::control<documents::PanelImagenes>(*r, "PanelImagenes")->miniatura(1)->toolTip(),
                 QString("Radiografía"));
        QCOMPARE(
            ::control<documents::PanelImagenes>(*r, "PanelImagenes")->miniatura(1)->imagen().size(),
            QSize(64, 48));
        // The main document taken up is held in the state.
        QCOMPARE(r->estado().ZUVDOCvEstructuraPrincipal, QString("EVOLUCION"));
        QCOMPARE(r->estado().ZUVDOCvTituloPrincipal, QString("Evolución médica"));
        // The file is now the window's automatic copy.
        QCOMPARE(archivos(data::Recuperacion::kPendiente), QStringList());
        const QString automatico = QString(archivo).replace(".zuvkxdr", ".zuvkxdrauto");
        QCOMPARE(archivos(data::Recuperacion::kAutomatico), QStringList{automatico});
        QCOMPARE(editor::RecuperacionEditor::instancia().base(r),
                 automatico.left(automatico.size() - 12));
        QVERIFY(data::sesion().ZUVGLvPendientesPacientes.isEmpty());
        // Its next save writes the same base.
        QVERIFY(r->proGeneral_Recuperar_Guardar(-1));
        QCOMPARE(archivos(data::Recuperacion::kAutomatico), QStringList{automatico});
    }

    void tomaPorNombre()
    {
        const QString s = QChar(0xB6);
        escribir("a.zuvkxdr",
                 {"[DOC]" + s + "EVOLUCION", "lado" + s + "izquierdo" + s, "PESO" + s + "99" + s,
                  "renombrado" + s + "nada" + s, "texto" + s + "uno{ENTER}dos" + s,
                  "[IMG]" + s + "malo" + s + "../x" + s});
        APLwDocumentos *r = abrir(parametros("a.zuvkxdr"));
        QVERIFY(r);
        QCOMPARE(control<QLineEdit>(r, arreglo::LST, 6)->text(), QString("izquierdo"));
        QCOMPARE(control<QLineEdit>(r, arreglo::TXT, 1)->text(), QString("uno{ENTER}dos"));
        // Names match exactly: "PESO" is not the field "peso", which keeps
        // what a new page shows.
        QCOMPARE(control<QLineEdit>(r, arreglo::NUM, 3)->text(), QString("0"));
        QVERIFY(controles::tag(control<QLineEdit>(r, arreglo::NUM, 3)).toDouble() != 99);
        QCOMPARE(::control<documents::PanelImagenes>(*r, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 0);
        const QByteArray log = m_clinica->registroErrores();
        QVERIFY(log.contains("renombrado"));
        QVERIFY(log.contains("PESO"));
        QVERIFY(log.contains("../x"));
        QVERIFY(log.contains("|proGeneral_Recuperar_Recuperar|Administrador|"));
    }

    // A copy holding more prescriptions than an entry takes brings back the
    // first of them, and the user hears of the others once.
    void prescripcionesDeMas_data()
    {
        QTest::addColumn<int>("lineas");
        QTest::newRow("justo") << editor::ArchivoRecuperacion::kPrescripcionesMaximo;
        QTest::newRow("una más") << editor::ArchivoRecuperacion::kPrescripcionesMaximo + 1;
        QTest::newRow("muchas") << editor::ArchivoRecuperacion::kPrescripcionesMaximo + 2000;
    }
    void prescripcionesDeMas()
    {
        QFETCH(int, lineas);
        const QString s = QChar(0xB6);
        QStringList cuerpo{"[DOC]" + s + "EVOLUCION"};
        for (int i = 1; i <= lineas; ++i)
            cuerpo << "[PRE]" + s + QString("R%1").arg(i) + s + "uno{ENTER}dos" + s;
        escribir("p.zuvkxdr", cuerpo);
        APLwDocumentos *r = abrir(parametros("p.zuvkxdr"));
        QVERIFY(r);
        const auto *panel = ::control<PanelPrescripciones>(*r, "PanelPrescripciones");
        const int maximo = PanelPrescripciones::kMaximo;
        QCOMPARE(panel->cantidad(), maximo);
        QCOMPARE(panel->prescripciones().last().nombre, QString("R%1").arg(maximo));
        QCOMPARE(panel->prescripciones().last().texto, QString("uno\r\ndos"));
        const QStringList esperados =
            lineas > maximo ? QStringList{editor::textoPrescripcionesFuera(lineas - maximo,
                                                                           carpeta() + "p.zuvkxdr")}
                            : QStringList();
        QCOMPARE(plataforma().textos(), esperados);
        QCOMPARE(QFile::exists(carpeta() + "p.zuvkxdr"), lineas > maximo);
    }

    // A copy whose records would build more fields than a take-up builds is
    // refused as one that cannot be read, and left as it is; a few records
    // come back each as a document.
    void documentosDeMas_data()
    {
        QTest::addColumn<int>("registros");
        QTest::addColumn<bool>("tomado");
        // EVOLUCION has 9 fields.
        QTest::newRow("dos") << 2 << true;
        QTest::newRow("de más") << editor::kCamposToma / 9 + 1 << false;
        QTest::newRow("el máximo de registros")
            << editor::ArchivoRecuperacion::kDocumentosMaximo << false;
    }
    void documentosDeMas()
    {
        QFETCH(int, registros);
        QFETCH(bool, tomado);
        const QString s = QChar(0xB6);
        QStringList cuerpo;
        for (int i = 0; i < registros; ++i)
            cuerpo << "[DOC]" + s + "EVOLUCION"
                   << "texto" + s + QString("doc %1").arg(i) + s;
        escribir("d.zuvkxdr", cuerpo);
        const QByteArray antes = leer("d.zuvkxdr");
        APLwDocumentos *r = abrir(parametros("d.zuvkxdr"));
        // A refused copy opens no entry.
        QCOMPARE(r != nullptr, tomado);
        if (r)
            QCOMPARE(r->documentos(), registros);
        const QString motivo = QString("El archivo tiene %1 documentos de 9 campos y un documento "
                                       "recuperado tiene a lo sumo %2 campos en todos sus "
                                       "documentos.")
                                   .arg(registros)
                                   .arg(editor::kCamposToma);
        QCOMPARE(plataforma().textos(),
                 tomado ? QStringList()
                        : QStringList{editor::textoRecuperadoIlegible("d.zuvkxdr", motivo)});
        if (tomado)
            return;
        QVERIFY(plataforma().textos().first().endsWith("\n\n" + motivo));
        QCOMPARE(leer("d.zuvkxdr"), antes);
        QVERIFY(data::Texto::decodificar(m_clinica->registroErrores()).contains(motivo));
    }

    // A value longer than a text field holds, on one line or on many, is not
    // put in: its field keeps what a new page shows, the rest of the copy
    // comes back, and the user hears of it once. A value at the bound comes
    // back whole.
    void valoresDeMas_data()
    {
        const int maximo = structures::kLargoTextoMaximo;
        QTest::addColumn<QString>("nota");  // the long text's value in the file
        QTest::addColumn<QString>("texto"); // the short text's
        QTest::addColumn<int>("deMas");
        QTest::newRow("nota justa en una línea") << QString(maximo, 'x') << "b" << 0;
        QTest::newRow("nota justa en muchas líneas")
            << QString("x{ENTER}").repeated(maximo / 2) << "b" << 0;
        QTest::newRow("nota de más en una línea") << QString(maximo + 1, 'x') << "b" << 1;
        QTest::newRow("nota de más en muchas líneas")
            << QString("x{ENTER}").repeated(maximo / 2) + "x"
            << "b" << 1;
        QTest::newRow("nota de un mega") << QString(1 << 20, 'x') << "b" << 1;
        QTest::newRow("texto corto de más") << "a" << QString(maximo + 1, 'y') << 1;
        QTest::newRow("los dos de más")
            << QString(1 << 20, QChar(0xB6)) << QString(maximo + 1, 'y') << 2;
    }
    void valoresDeMas()
    {
        QFETCH(QString, nota);
        QFETCH(QString, texto);
        QFETCH(int, deMas);
        const QString s = QChar(0xB6);
        escribir("v.zuvkxdr",
                 {"[DOC]" + s + "EVOLUCION", "texto" + s + texto + s, "nota" + s + nota + s,
                  "lado" + s + "derecho" + s, "[PRE]" + s + "Receta" + s + "algo" + s});
        APLwDocumentos *r = abrir(parametros("v.zuvkxdr"));
        QVERIFY(r);
        const QString notaPuesta = QString(nota).replace("{ENTER}", "\n");
        const bool notaCabe = notaPuesta.size() <= structures::kLargoTextoMaximo;
        const bool textoCabe = texto.size() <= structures::kLargoTextoMaximo;
        QCOMPARE(control<QPlainTextEdit>(r, arreglo::MEM, 2)->toPlainText(),
                 notaCabe ? notaPuesta : QString());
        QCOMPARE(control<QLineEdit>(r, arreglo::TXT, 1)->text(), textoCabe ? texto : QString());
        QCOMPARE(control<QLineEdit>(r, arreglo::LST, 6)->text(), QString("derecho"));
        QCOMPARE(::control<PanelPrescripciones>(*r, "PanelPrescripciones")->cantidad(), 1);
        // The values left out are named in one message, and the file that
        // holds them stays as it was.
        QVector<editor::ValorSinLugar> fuera;
        if (!textoCabe)
            fuera.append({"EVOLUCION", {"texto", QString(), 1}});
        if (!notaCabe)
            fuera.append({"EVOLUCION", {"nota", QString(), 1}});
        QCOMPARE(fuera.size(), deMas);
        QString detalle;
        const QStringList esperados =
            fuera.isEmpty() ? QStringList()
                            : QStringList{editor::textoValoresSinLugar(
                                  fuera, "EVOLUCION", carpeta() + "v.zuvkxdr", &detalle)};
        QCOMPARE(plataforma().textos(), esperados);
        QCOMPARE(QFile::exists(carpeta() + "v.zuvkxdr"), deMas > 0);
        const QString log = data::Texto::decodificar(m_clinica->registroErrores());
        QCOMPARE(log.contains("\"nota\""), !notaCabe);
        QCOMPARE(log.contains("\"texto\""), !textoCabe);
    }

    // A copy taken up after its structure changed: a field removed or
    // renamed, a record of another structure, a structure no longer there.
    // The values the page cannot take are shown, each with its text, and
    // the copy holding them stays where the message says, untouched by the
    // window's automatic copies, which keep what the user types on.
    void valoresSinLugar_data()
    {
        const QString s = QChar(0xB6);
        QTest::addColumn<QString>("archivo");    // the copy taken up
        QTest::addColumn<QString>("estructura"); // the entry's, line 1 of the file
        QTest::addColumn<QStringList>("cuerpo");
        QTest::addColumn<QStringList>("fuera"); // field, value as the file holds it
        QTest::addColumn<QString>("texto");     // the short text on the page after
        // The automatic copy a window of this sign-in wrote before the crash:
        // taken up, its base is the one the new window would write under.
        QTest::newRow("campo quitado")
            << "20240315-1234-EVOLUCION-0000abcd.zuvkxdrauto"
            << "EVOLUCION"
            << QStringList{"[DOC]" + s + "EVOLUCION",
                           "texto" + s + "queda" + s,
                           "antiguo1" + s + "Dolor que irradia{ENTER}al brazo izquierdo" + s,
                           "viejoTitulo" + s + s,
                           "lado" + s + "derecho" + s,
                           "fuma" + s + "fuma desde los 15 años" + s}
            << QStringList{"antiguo1", "Dolor que irradia{ENTER}al brazo izquierdo", "fuma",
                           "fuma desde los 15 años"}
            << "queda";
        QTest::newRow("otra estructura")
            << "s.zuvkxdr"
            << "EVOLUCION"
            << QStringList{"[DOC]" + s + "EVOLUCION", "texto" + s + "queda" + s,
                           "[DOC]" + s + "OTRA", "otro" + s + "valor de la otra" + s}
            << QStringList{"otro", "valor de la otra"} << "queda";
        QTest::newRow("estructura que ya no está")
            << "20240315-1234-BORRADA-0000abcd.zuvkxdrauto"
            << "BORRADA"
            << QStringList{"[DOC]" + s + "BORRADA", "motivo" + s + "Control de tensión" + s,
                           "plan" + s + "Dieta{ENTER}Caminar" + s, "vacio" + s + s}
            << QStringList{"motivo", "Control de tensión", "plan", "Dieta{ENTER}Caminar"}
            << QString();
    }
    void valoresSinLugar()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, estructura);
        QFETCH(QStringList, cuerpo);
        QFETCH(QStringList, fuera);
        QFETCH(QString, texto);
        copiaEnCadaTic();
        const bool automatica = archivo.endsWith(data::Recuperacion::kAutomatico);
        QStringList lineas{estructura, "Evolución médica", "1234", "Paciente Ejemplo",
                           "Administrador"};
        lineas << cuerpo << "[ENT]¶" + data::Recuperacion::nuevaIdentidad() + "¶" << QString();
        QVERIFY(
            data::Texto::escribirLineas(carpeta() + archivo, lineas, data::Texto::Respaldo::Utf8)
                .ok);
        const QByteArray antes = leer(archivo);
        const QDateTime escritoAntes = QFileInfo(carpeta() + archivo).lastModified();

        // Taken up as the user does: the row picked in the pending-documents
        // window, then "Abrir".
        {
            editor::APLwDocumentosPendientes v;
            v.proDocumentos_proPUTarchivosEncontrado(false, QString());
            v.show();
            QVERIFY(QTest::qWaitForWindowExposed(&v));
            if (automatica)
                clicComoPersona(::control<QLabel>(v, "Check1Texto"));
            auto *listado = ::control<ui::Rejilla>(v, "Listado");
            QCOMPARE(listado->filas(), 1);
            QCOMPARE(listado->celda(1, 6), archivo);
            QTest::mouseClick(listado->viewport(), Qt::LeftButton, {},
                              listado->visualItemRect(listado->item(0, 0)).center());
            clicComoPersona(::control<ui::BotonPlano>(v, "BotonRecuperar"));
        }
        QCOMPARE(entrada_programa::editoresVisibles().size(), 1);
        APLwDocumentos *r = entrada_programa::editoresVisibles().first();
        QVERIFY(QTest::qWaitForWindowExposed(r));

        // One message, each value's field and text in it, whole in its detail.
        QCOMPARE(plataforma().mensajes.size(), 1);
        const ui::Mensaje m = plataforma().mensajes.first().mensaje;
        QCOMPARE(m.icono, ui::IconoMensaje::Exclamacion);
        for (int i = 0; i < fuera.size(); i += 2) {
            const QString valor = QString(fuera.at(i + 1)).replace("{ENTER}", "\r\n");
            QVERIFY2(m.texto.contains("«" + fuera.at(i) + "»"), qPrintable(m.texto));
            QVERIFY2(m.texto.contains(QString(valor).replace("\r\n", " ")), qPrintable(m.texto));
            QVERIFY2(m.detalle.contains("«" + fuera.at(i) + "»"), qPrintable(m.detalle));
            QVERIFY2(m.detalle.contains(valor), qPrintable(m.detalle));
        }
        // Fields without a value lose nothing and are not named.
        QVERIFY(!m.texto.contains("viejoTitulo") && !m.texto.contains("vacio"));
        const QRegularExpressionMatch donde =
            QRegularExpression("queda como está en '([^']*)'").match(m.texto);
        QVERIFY2(donde.hasMatch(), qPrintable(m.texto));
        const QString ruta = donde.captured(1);
        QCOMPARE(ruta, carpeta() + archivo);
        if (!texto.isEmpty())
            QCOMPARE(control<QLineEdit>(r, arreglo::TXT, 1)->text(), texto);

        // The user goes on typing on the page shown; three automatic copies
        // are written.
        QString escrito;
        if (auto *caja = r->pagina(r->documentos())->control<QLineEdit>(arreglo::TXT, 1)) {
            r->activateWindow();
            QTest::mouseClick(caja, Qt::LeftButton);
            QTRY_COMPARE(QApplication::focusWidget(), caja);
            QTest::keyClicks(caja, " hoy");
            escrito = caja->text();
            QVERIFY(escrito.endsWith(" hoy"));
        }
        for (int tic = 0; tic < 3; ++tic)
            r->PanelResumenTiempo_Timer();

        // The values are still on disk, where the message said, as they were.
        QFile guardada(ruta);
        QVERIFY2(guardada.open(QIODevice::ReadOnly), qPrintable(ruta));
        const QByteArray enDisco = guardada.readAll();
        for (int i = 0; i < fuera.size(); i += 2)
            QVERIFY(data::Texto::decodificar(enDisco).contains(fuera.at(i) + "¶" + fuera.at(i + 1) +
                                                               "¶"));
        // Every byte, and its time, as it was: no line joins it to the
        // window's entry.
        QCOMPARE(enDisco, antes);
        QCOMPARE(QFileInfo(ruta).lastModified(), escritoAntes);
        // What the user typed is in the window's own copy, beside it.
        const QString propia = editor::RecuperacionEditor::instancia().base(r);
        QVERIFY(!propia.isEmpty() && propia != editor::ArchivoRecuperacion::baseDe(archivo));
        QVERIFY(QFile::exists(carpeta() + propia + data::Recuperacion::kAutomatico));
        if (!escrito.isEmpty())
            QVERIFY(data::Texto::decodificar(leer(propia + data::Recuperacion::kAutomatico))
                        .contains("texto¶" + escrito + "¶"));
        // It stays a row of its own, as pending as it was, apart from the
        // window's entry, saying why it is there.
        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
        QCOMPARE(data::sesion().ZUVGLvPendientesPacientes,
                 automatica ? QStringList() : QStringList{"1234"});
        {
            editor::APLwDocumentosPendientes v;
            v.proDocumentos_proPUTarchivosEncontrado(false, QString());
            v.Check1_Click();
            auto *listado = ::control<ui::Rejilla>(v, "Listado");
            int fila = 1;
            while (fila <= listado->filas() && listado->celda(fila, 6) != archivo)
                ++fila;
            QVERIFY(fila <= listado->filas());
            QVERIFY2(listado->celda(fila, 4).endsWith(" (sin lugar)"),
                     qPrintable(listado->celda(fila, 4)));
        }
        // Discarded, the entry removes its own copies; the file stays.
        r->proGeneral_Recuperar_Eliminar();
        QCOMPARE(leer(archivo), antes);
        QVERIFY(!QFile::exists(carpeta() + propia + data::Recuperacion::kAutomatico));
    }

    // A record naming many fields the page has not got is logged once: their
    // count and the first few names, not a line per name.
    void nombresDesconocidosUnaVez()
    {
        const QString s = QChar(0xB6);
        QStringList cuerpo{"[DOC]" + s + "EVOLUCION", "texto" + s + "bien" + s};
        for (int i = 1; i <= 250; ++i)
            cuerpo << QString("viejo%1").arg(i) + s + s;
        cuerpo << "antiguo" + s + "con texto" + s;
        escribir("n.zuvkxdrauto", cuerpo);
        APLwDocumentos *r = abrir(parametros("n.zuvkxdrauto"));
        QVERIFY(r);
        QCOMPARE(control<QLineEdit>(r, arreglo::TXT, 1)->text(), QString("bien"));
        const QString log = data::Texto::decodificar(m_clinica->registroErrores());
        QCOMPARE(log.count("|proGeneral_Recuperar_Recuperar|"), 1);
        QVERIFY2(log.contains("251 campos del documento recuperado ya no están en el documento: "
                              "«viejo1», «viejo2», «viejo3», «viejo4», «viejo5» y 246 más."),
                 qPrintable(log));
        // Only the one with a value is told.
        QCOMPARE(plataforma().mensajes.size(), 1);
        QVERIFY(plataforma().textos().first().startsWith("Un valor del documento recuperado"));
        QVERIFY(plataforma().mensajes.first().mensaje.detalle.contains("con texto"));
    }

    // A picture taken up is copied with its bytes: the window's copies never
    // encode it again while it stays unchanged, whichever way the file is
    // taken up (as the window's own copy, beside a newer automatic one, or
    // kept for values without a place).
    void imagenTomadaConSusBytes_data()
    {
        QTest::addColumn<bool>("otraCopia");
        QTest::addColumn<bool>("sinLugar");
        QTest::newRow("la copia de la ventana") << false << false;
        QTest::newRow("junto a otra copia") << true << false;
        QTest::newRow("conservada") << false << true;
    }
    void imagenTomadaConSusBytes()
    {
        QFETCH(bool, otraCopia);
        QFETCH(bool, sinLugar);
        copiaEnCadaTic();
        const QString s = QChar(0xB6);
        // A picture with detail, at a quality the writer does not use: read
        // and encoded again it gives other bytes.
        QImage imagen(200, 150, QImage::Format_RGB32);
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                imagen.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
        QVERIFY(imagen.save(carpeta() + "f-IMGS-01.zuvkxdrimg", "JPEG", 80));
        const QByteArray foto = leer("f-IMGS-01.zuvkxdrimg");
        QStringList cuerpo{"[DOC]" + s + "EVOLUCION", "texto" + s + "uno" + s};
        if (sinLugar)
            cuerpo << "quitado" + s + "algo" + s;
        cuerpo << "[IMG]" + s + "Radiografía" + s + "f-IMGS-01" + s;
        escribir("f.zuvkxdr", cuerpo);
        if (otraCopia)
            escribir("f.zuvkxdrauto", {"[DOC]" + s + "EVOLUCION", "texto" + s + "dos" + s});
        APLwDocumentos *r = abrir(parametros("f.zuvkxdr"));
        QVERIFY(r);
        QCOMPARE(r->imagenesEntrada().ZUVDOCvImagenesCant(), 1);
        r->PanelResumenTiempo_Timer();
        control<QLineEdit>(r, arreglo::TXT, 1)->setText("cambio");
        r->PanelResumenTiempo_Timer();
        const QString base = editor::RecuperacionEditor::instancia().base(r);
        QCOMPARE(base == "f", !otraCopia && !sinLugar);
        QVERIFY(leer(base + data::Recuperacion::kAutomatico).contains("cambio"));
        QCOMPARE(leer(base + "-IMGS-01.zuvkxdrimg"), foto);
    }

    // A picture file of the live copy that something else replaced (another
    // picture written over it or put in its place, junk, junk of its size
    // with its time set back) is written anew by the next copy, automatic or
    // temporary: a copy names only files that still hold what it wrote, and
    // taken up it gives the window's picture. One left alone is not written
    // again.
    void imagenCambiadaEnDisco_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("temporal"); // the next copy is a temporary save
        for (const char *cambio : {"otra imagen encima", "otra imagen en su lugar", "basura",
                                   "basura de su tamaño y hora"})
            QTest::addRow("%s", cambio) << cambio << false;
        QTest::newRow("otra imagen encima, copia temporal") << "otra imagen encima" << true;
        QTest::newRow("sin cambio") << "" << false;
    }
    void imagenCambiadaEnDisco()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, temporal);
        APLwDocumentos *w = entradaConFoto(Qt::darkGreen);
        QVERIFY(w);
        control<QLineEdit>(w, arreglo::TXT, 1)->setText("Dolor");
        w->PanelResumenTiempo_Timer();
        const QString base = editor::RecuperacionEditor::instancia().base(w);
        const QString imagen = carpeta() + base + "-IMGS-01" + data::Recuperacion::kImagen;
        const QByteArray escrita = leer(base + "-IMGS-01" + data::Recuperacion::kImagen);
        QVERIFY(!escrita.isEmpty());
        QImage otra(40, 30, QImage::Format_RGB32);
        otra.fill(Qt::darkRed);
        if (cambio == "otra imagen encima") {
            QFile f(imagen);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(otra.save(&f, "JPEG"));
        } else if (cambio == "otra imagen en su lugar") {
            QVERIFY(otra.save(carpeta() + "otra.jpg"));
            QCOMPARE(::rename(QFile::encodeName(carpeta() + "otra.jpg").constData(),
                              QFile::encodeName(imagen).constData()),
                     0);
        } else if (cambio == "basura") {
            QFile f(imagen);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("esto no es una imagen");
        } else if (cambio == "basura de su tamaño y hora") {
            const QDateTime hora = QFileInfo(imagen).lastModified();
            QFile f(imagen);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(QByteArray(escrita.size(), 'x')), qint64(escrita.size()));
            f.flush();
            QVERIFY(f.setFileTime(hora, QFileDevice::FileModificationTime));
        }
        control<QLineEdit>(w, arreglo::TXT, 1)->setText("Dolor fuerte");
        QVERIFY(w->proGeneral_Recuperar_Guardar(temporal ? 0 : -1));
        const QString texto =
            base + (temporal ? data::Recuperacion::kPendiente : data::Recuperacion::kAutomatico);
        editor::ContenidoRecuperacion c;
        QString error;
        QVERIFY2(editor::ArchivoRecuperacion::leerArchivo(carpeta() + texto, &c, &error),
                 qPrintable(error));
        QCOMPARE(c.imagenes.size(), 1);
        const QString nombrada = carpeta() + c.imagenes.first().parte + data::Recuperacion::kImagen;
        QVERIFY2(deColor(QImage(nombrada), Qt::darkGreen), qPrintable(nombrada));
        if (cambio.isEmpty()) {
            QCOMPARE(nombrada, imagen);
            QCOMPARE(leer(c.imagenes.first().parte + data::Recuperacion::kImagen), escrita);
        }
        // Taken up as after a kill, the copy gives back the window's picture.
        delete w;
        APLwDocumentos *r = abrir(parametros(texto));
        QVERIFY(r);
        QCOMPARE(plataforma().textos(), QStringList());
        QCOMPARE(r->estado().ZUVDOCvImagenes.size(), 1);
        QVERIFY(deColor(r->estado().ZUVDOCvImagenes.first().imagen, Qt::darkGreen));
    }

    // Ctrl+V into a long text of a shown entry: a paste that would leave the
    // field longer than it holds is refused whole with a message, the field
    // keeping its text; one that fits goes in, also in place of a selection
    // of a field that is full. The automatic save runs on.
    void pegadoLargo_data()
    {
        const int maximo = structures::kLargoTextoMaximo;
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("seleccion");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<bool>("entra");
        QTest::newRow("corto") << "hola " << int(kFin) << "mundo" << true;
        QTest::newRow("hasta el límite") << "hola" << int(kFin) << QString(maximo - 4, 'x') << true;
        QTest::newRow("muchas líneas hasta el límite")
            << "" << int(kFin) << QString("x\n").repeated(maximo / 2) << true;
        QTest::newRow("una línea de más") << "" << int(kFin) << QString(maximo + 1, 'x') << false;
        QTest::newRow("un millón en una línea")
            << "hola" << int(kFin) << QString(1000000, 'x') << false;
        QTest::newRow("muchas líneas de más")
            << "" << int(kFin) << QString("x\r\n").repeated(maximo / 2 + 1) << false;
        QTest::newRow("de más con lo que tiene")
            << "hola" << int(kFin) << QString(maximo - 3, 'x') << false;
        const QString lleno = "hola\n" + QString(maximo - 5, 'a');
        QTest::newRow("lleno, sobre todo, hasta el límite")
            << lleno << int(kTodo) << QString(maximo, 'x') << true;
        QTest::newRow("lleno, sobre todo, de más")
            << lleno << int(kTodo) << QString(maximo + 1, 'x') << false;
        QTest::newRow("lleno, sobre su primera línea, hasta el límite")
            << lleno << int(kPrimeraLinea) << "HOLA" << true;
        QTest::newRow("lleno, sobre su primera línea, de más")
            << lleno << int(kPrimeraLinea) << "HOLAS" << false;
        QTest::newRow("lleno, sobre su último carácter, en varias líneas")
            << lleno << int(kUltimo) << "\r\n"
            << true;
        QTest::newRow("lleno, sin selección") << lleno << int(kFin) << "x" << false;
    }
    void pegadoLargo()
    {
        QFETCH(QString, antes);
        QFETCH(int, seleccion);
        QFETCH(QString, pegado);
        QFETCH(bool, entra);
        copiaEnCadaTic();
        QPlainTextEdit *nota = notaElegida(antes, seleccion);
        QVERIFY(nota);
        auto *w = qobject_cast<APLwDocumentos *>(nota->window());
        QVERIFY(w);
        QApplication::clipboard()->setText(pegado);
        QTest::keyClick(nota, Qt::Key_V, Qt::ControlModifier);
        const QString puesto = QString(pegado).replace("\r\n", "\n");
        const QString quedaria = conPuesto(antes, puesto, seleccion);
        QCOMPARE(nota->toPlainText(), entra ? quedaria : antes);
        const QStringList esperados = entra ? QStringList()
                                            : QStringList{ui::CajaTextoLargo::textoPegadoDeMas(
                                                  quedaria.size(), structures::kLargoTextoMaximo)};
        QCOMPARE(plataforma().textos(), esperados);
        // The next tick writes the copy, with what the field holds.
        QVERIFY(::control<QTimer>(*w, "PanelResumenTiempo")->isActive());
        w->PanelResumenTiempo_Timer();
        const QStringList copias = archivos(data::Recuperacion::kAutomatico);
        QCOMPARE(copias.size(), 1);
        editor::ContenidoRecuperacion c;
        QString error;
        QVERIFY2(editor::ArchivoRecuperacion::leerArchivo(carpeta() + copias.first(), &c, &error),
                 qPrintable(error));
        QCOMPARE(c.documentos.value(0).campos.value(1).nombre, QString("nota"));
        QCOMPARE(data::Texto::decodificarSaltos(c.documentos.value(0).campos.value(1).valor),
                 QString(nota->toPlainText()).replace("\n", "\r\n"));
    }

    // Keys typed into a long text of a shown entry that is full: a key goes
    // in only in place of a selection, whether a letter or a line break.
    void tecleoEnElLimite_data()
    {
        const int maximo = structures::kLargoTextoMaximo;
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("seleccion");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("despues");
        const QString lleno(maximo, 'a');
        QTest::newRow("uno antes del límite") << QString(maximo - 1, 'a') << int(kFin)
                                              << int(Qt::Key_Z) << QString(maximo - 1, 'a') + "z";
        QTest::newRow("lleno, sin selección") << lleno << int(kFin) << int(Qt::Key_Z) << lleno;
        QTest::newRow("lleno, Enter sin selección")
            << lleno << int(kFin) << int(Qt::Key_Return) << lleno;
        QTest::newRow("lleno, sobre su último carácter")
            << lleno << int(kUltimo) << int(Qt::Key_Z) << QString(maximo - 1, 'a') + "z";
        QTest::newRow("lleno, Enter sobre su último carácter")
            << lleno << int(kUltimo) << int(Qt::Key_Return) << QString(maximo - 1, 'a') + "\n";
        QTest::newRow("lleno, sobre todo") << lleno << int(kTodo) << int(Qt::Key_Z) << "z";
        const QString lineas = "hola\n" + QString(maximo - 5, 'a');
        QTest::newRow("lleno, sobre su primera línea")
            << lineas << int(kPrimeraLinea) << int(Qt::Key_Z) << "z\n" + QString(maximo - 5, 'a');
    }
    void tecleoEnElLimite()
    {
        QFETCH(QString, antes);
        QFETCH(int, seleccion);
        QFETCH(int, tecla);
        QFETCH(QString, despues);
        QPlainTextEdit *nota = notaElegida(antes, seleccion);
        QVERIFY(nota);
        QTest::keyClick(nota, Qt::Key(tecla));
        QCOMPARE(nota->toPlainText().size(), despues.size());
        QCOMPARE(nota->toPlainText(), despues);
        QVERIFY(plataforma().textos().isEmpty());
    }

    // A prescription's box holds as much as a long-text field: a paste that
    // would pass it is refused whole, the box and the entry keep their text,
    // and the automatic copy holds what the box holds.
    void pegadoEnPrescripcion_data() { pegadoLargo_data(); }
    void pegadoEnPrescripcion()
    {
        QFETCH(QString, antes);
        QFETCH(int, seleccion);
        QFETCH(QString, pegado);
        QFETCH(bool, entra);
        copiaEnCadaTic();
        APLwDocumentos *w = abrir(parametros());
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->proModulo_Prescripcion_Agregar("Receta", antes, false, 0, true);
        const auto *panel = ::control<PanelPrescripciones>(*w, "PanelPrescripciones");
        QCOMPARE(panel->cantidad(), 1);
        QPlainTextEdit *caja = nullptr;
        for (const char *nombre : {"Formulario_TextoPresc(1)", "Formulario_TextoPresc(2)"})
            if (auto *c = w->findChild<QPlainTextEdit *>(nombre); c && c->isVisible())
                caja = c;
        QVERIFY(caja);
        QCOMPARE(caja->toPlainText(), antes);
        QTest::mouseClick(caja->viewport(), Qt::LeftButton, {}, caja->viewport()->rect().center());
        QTRY_VERIFY(caja->hasFocus());
        seleccionar(caja, seleccion);
        QApplication::clipboard()->setText(pegado);
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        const QString puesto = QString(pegado).replace("\r\n", "\n");
        const QString quedaria = conPuesto(antes, puesto, seleccion);
        QCOMPARE(caja->toPlainText(), entra ? quedaria : antes);
        QCOMPARE(QString(panel->prescripciones().first().texto).replace("\r\n", "\n"),
                 caja->toPlainText());
        const QStringList esperados = entra ? QStringList()
                                            : QStringList{ui::CajaTextoLargo::textoPegadoDeMas(
                                                  quedaria.size(), structures::kLargoTextoMaximo)};
        QCOMPARE(plataforma().textos(), esperados);
        QVERIFY(::control<QTimer>(*w, "PanelResumenTiempo")->isActive());
        w->PanelResumenTiempo_Timer();
        const QStringList copias = archivos(data::Recuperacion::kAutomatico);
        QCOMPARE(copias.size(), 1);
        editor::ContenidoRecuperacion c;
        QString error;
        QVERIFY2(editor::ArchivoRecuperacion::leerArchivo(carpeta() + copias.first(), &c, &error),
                 qPrintable(error));
        QCOMPARE(c.prescripciones.size(), 1);
        QCOMPARE(QString(c.prescripciones.first().texto).replace("\r\n", "\n"),
                 caja->toPlainText());
    }

    // Every road into an entry's prescriptions is bounded as its box is: a
    // text too long is refused with a message, whether added or put in place
    // of a row's text, and the entry keeps what it held.
    void prescripcionDeMas_data()
    {
        QTest::addColumn<bool>("reemplazar");
        QTest::addColumn<int>("largo");
        QTest::addColumn<bool>("entra");
        const int maximo = structures::kLargoTextoMaximo;
        QTest::newRow("nueva en el límite") << false << maximo << true;
        QTest::newRow("nueva de más") << false << maximo + 1 << false;
        QTest::newRow("reemplazo en el límite") << true << maximo << true;
        QTest::newRow("reemplazo de más") << true << maximo + 1 << false;
    }
    void prescripcionDeMas()
    {
        QFETCH(bool, reemplazar);
        QFETCH(int, largo);
        QFETCH(bool, entra);
        APLwDocumentos *w = abrir(parametros());
        QVERIFY(w);
        w->proModulo_Prescripcion_Agregar("Primera", "uno", false, 0, true);
        const QString texto(largo, 'x');
        w->proModulo_Prescripcion_Agregar("Otra", texto, reemplazar, 1, true);
        const auto *panel = ::control<PanelPrescripciones>(*w, "PanelPrescripciones");
        QCOMPARE(panel->cantidad(), !reemplazar && entra ? 2 : 1);
        QCOMPARE(panel->prescripciones().last().texto, entra ? texto : QString("uno"));
        QCOMPARE(plataforma().textos(),
                 entra ? QStringList()
                       : QStringList{documents::textoPrescripcionDeMas("Otra", largo)});
    }

    // A prescription text longer than a prescription holds, in a copy, comes
    // back empty in its place, logged, and the user hears of all of them once;
    // the others come back whole. Lines of tens of thousands of characters
    // and more are not decoded whole.
    void prescripcionesLargas_data()
    {
        const int maximo = structures::kLargoTextoMaximo;
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("entra");
        QTest::newRow("corta") << "Acetaminofén 500 mg{ENTER}cada 8 horas" << true;
        QTest::newRow("en el límite") << QString("x{ENTER}").repeated(maximo / 2) << true;
        QTest::newRow("una de más") << QString(maximo + 1, QChar(0xF1)) << false;
        QTest::newRow("saltos de más") << QString("x{ENTER}").repeated(maximo / 2) + "x" << false;
        QTest::newRow("más de lo que un archivo escribe")
            << QString(int(editor::ArchivoRecuperacion::kValorArchivoMaximo) + 1, 'x') << false;
    }
    void prescripcionesLargas()
    {
        QFETCH(QString, texto);
        QFETCH(bool, entra);
        const QString s = QChar(0xB6);
        escribir("p.zuvkxdr", {"[DOC]" + s + "EVOLUCION", "[PRE]" + s + "Antes" + s + "uno" + s,
                               "[PRE]" + s + "Larga" + s + texto + s,
                               "[PRE]" + s + "Después" + s + "dos{ENTER}tres" + s});
        APLwDocumentos *r = abrir(parametros("p.zuvkxdr"));
        QVERIFY(r);
        const auto *panel = ::control<PanelPrescripciones>(*r, "PanelPrescripciones");
        QCOMPARE(panel->cantidad(), 3);
        QCOMPARE(panel->prescripciones().at(0).texto, QString("uno"));
        QCOMPARE(panel->prescripciones().at(1).nombre, QString("Larga"));
        QCOMPARE(panel->prescripciones().at(1).texto,
                 entra ? data::Texto::decodificarSaltos(texto) : QString());
        QCOMPARE(panel->prescripciones().at(2).texto, QString("dos\r\ntres"));
        QCOMPARE(plataforma().textos(),
                 entra ? QStringList()
                       : QStringList{editor::textoPrescripcionesDeMas(1, carpeta() + "p.zuvkxdr")});
        // The text left out stays in the file, which the window does not write over.
        QCOMPARE(QFile::exists(carpeta() + "p.zuvkxdr"), !entra);
        QCOMPARE(m_clinica->registroErrores().contains("Larga"), !entra);
    }

    // The pages a take-up builds share one time limit for their lists: once
    // a list that never ends has used it, the later pages' lists are not run.
    void listasLentasUnSoloPlazo()
    {
        const QString s = QChar(0xB6);
        QStringList cuerpo;
        for (int i = 0; i < 3; ++i)
            cuerpo << "[DOC]" + s + "LENTA"
                   << "lista" + s + "elegido" + s;
        escribir("l.zuvkxdr", cuerpo);
        core::ParametrosEditor p = parametros("l.zuvkxdr");
        p.inDocumentoNombre = "LENTA";
        p.inDocumentoTitulo = "Lista lenta";
        APLwDocumentos *r = abrir(p);
        QVERIFY(r);
        QCOMPARE(r->documentos(), 3);
        for (int d = 1; d <= 3; ++d)
            QCOMPARE(r->pagina(d)->control<QLineEdit>(arreglo::LST, 1)->text(), QString("elegido"));
        // The lists that found no time left say so in the log.
        QVERIFY(data::Texto::decodificar(m_clinica->registroErrores())
                    .contains("ya usaron su límite de 1 segundo."));
    }

    // A damaged copy naming one picture a thousand times, and pictures that
    // are not there: the picture comes back once, and the user hears of the
    // missing ones once.
    void imagenesDeMas()
    {
        const QString s = QChar(0xB6);
        QImage imagen(64, 48, QImage::Format_RGB32);
        imagen.fill(Qt::darkGreen);
        QVERIFY(imagen.save(carpeta() + "i-IMGS-02.zuvkxdrimg", "JPEG"));
        QStringList cuerpo{"[DOC]" + s + "EVOLUCION"};
        cuerpo << "[IMG]" + s + "Falta" + s + "i-IMGS-01" + s;
        for (int i = 0; i < 1000; ++i)
            cuerpo << "[IMG]" + s + "Foto" + s + "i-IMGS-02" + s;
        for (const char *nn : {"03", "04", "05"})
            cuerpo << "[IMG]" + s + "Falta" + s + "i-IMGS-" + nn + s;
        escribir("i.zuvkxdrauto", cuerpo);
        APLwDocumentos *r = abrir(parametros("i.zuvkxdrauto"));
        QVERIFY(r);
        const auto *panel = ::control<documents::PanelImagenes>(*r, "PanelImagenes");
        QCOMPARE(panel->ZUVDOCvImagenesCant(), 1);
        QCOMPARE(panel->miniatura(1)->toolTip(), QString("Foto"));
        // Told once, naming the first missing file, with how many are missing.
        QCOMPARE(plataforma().textos(),
                 QStringList{"Algo sucedió y no se pudo agregar la imagen seleccionada. No se "
                             "encontró el archivo " +
                             carpeta() +
                             "i-IMGS-01.zuvkxdrimg. Faltan 4 imágenes del documento "
                             "recuperado."});
        const QByteArray log = m_clinica->registroErrores();
        for (const char *nn : {"01", "03", "04", "05"})
            QVERIFY(log.contains(QByteArray("i-IMGS-") + nn));
        // The thousand lines naming one picture again are logged as one.
        QVERIFY(
            data::Texto::decodificar(log).contains("tiene 999 líneas de imagen que no se tomaron"));
        QVERIFY2(log.size() < 10 * 1024, QByteArray::number(log.size()).constData());
    }

    // A picture of the copy that is there but cannot be read (cut short): the
    // user hears of it by name and reason, and its file is not lost with the
    // window's next copies; the pictures that came back go on as before.
    void imagenIlegibleSeConserva_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<bool>("conOtra"); // the entry's other copy is there too
        QTest::newRow("pendiente") << "d.zuvkxdr" << false;
        QTest::newRow("automática") << "d.zuvkxdrauto" << false;
        QTest::newRow("pendiente con la automática") << "d.zuvkxdr" << true;
    }
    void imagenIlegibleSeConserva()
    {
        QFETCH(QString, archivo);
        QFETCH(bool, conOtra);
        const QString s = QChar(0xB6);
        QImage imagen(640, 480, QImage::Format_RGB32);
        imagen.fill(Qt::darkGreen);
        for (int y = 0; y < 480; y += 7)
            for (int x = 0; x < 640; x += 5)
                imagen.setPixelColor(x, y, QColor((x * 7) % 256, (y * 3) % 256, (x + y) % 256));
        QVERIFY(imagen.save(carpeta() + "d-IMGS-01.zuvkxdrimg", "JPEG"));
        QVERIFY(imagen.save(carpeta() + "d-IMGS-02.zuvkxdrimg", "JPEG"));
        const QByteArray entera = leer("d-IMGS-02.zuvkxdrimg");
        {
            QFile cortada(carpeta() + "d-IMGS-02.zuvkxdrimg");
            QVERIFY(cortada.resize(entera.size() / 2));
        }
        const QByteArray bytes = leer("d-IMGS-02.zuvkxdrimg");
        const QString entrada = "[ENT]" + s + data::Recuperacion::nuevaIdentidad() + s;
        const QStringList cuerpo{"[DOC]" + s + "EVOLUCION", "texto" + s + "hola" + s,
                                 "[IMG]" + s + "Buena" + s + "d-IMGS-01" + s,
                                 "[IMG]" + s + "Cortada" + s + "d-IMGS-02" + s, entrada};
        escribir(archivo, cuerpo);
        if (conOtra) {
            // The window's older copy.
            escribir("d.zuvkxdrauto",
                     {"[DOC]" + s + "EVOLUCION", "texto" + s + "antes" + s, entrada});
            QFile antes(carpeta() + "d.zuvkxdrauto");
            QVERIFY(antes.open(QIODevice::ReadWrite));
            QVERIFY(antes.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                      QFileDevice::FileModificationTime));
        }
        APLwDocumentos *r = abrir(parametros(archivo));
        QVERIFY(r);
        const auto *panel = ::control<documents::PanelImagenes>(*r, "PanelImagenes");
        QCOMPARE(panel->ZUVDOCvImagenesCant(), 1);
        QCOMPARE(panel->miniatura(1)->toolTip(), QString("Buena"));
        // Named with its reason, then the file said to stay; beside another
        // file of its name, the entry is one of its own.
        const QStringList textos = plataforma().textos();
        QCOMPARE(textos.size(), conOtra ? 3 : 2);
        QVERIFY2(textos.first().contains(carpeta() + "d-IMGS-02.zuvkxdrimg está dañada"),
                 qPrintable(textos.first()));
        QCOMPARE(textos.at(1), editor::textoImagenesNoTomadas(1, carpeta() + archivo));
        if (conOtra)
            QCOMPARE(textos.last(),
                     editor::textoEntradaPropia(archivo, "tiene bajo su nombre otra copia"));
        // The window's copies, twice over: the file taken up and its damaged
        // picture stay as they were.
        const QByteArray texto = leer(archivo);
        QVERIFY(r->proGeneral_Recuperar_Guardar(-1));
        QVERIFY(r->proGeneral_Recuperar_Guardar(-1));
        QCOMPARE(leer(archivo), texto);
        QCOMPARE(leer("d-IMGS-02.zuvkxdrimg"), bytes);
        QVERIFY(!leer("d-IMGS-01.zuvkxdrimg").isEmpty());
    }

    // A file named like a copy that is a link (out of the folder, or to a
    // device) or a pipe is not listed, and taking it up reads nothing
    // through it, without hanging or running away.
    void enlacesNoSeSiguen()
    {
        const QString s = QChar(0xB6);
        escribir("fuera.txt", {"[DOC]" + s + "EVOLUCION", "texto" + s + "ajeno" + s});
        QVERIFY(QDir(carpeta()).mkdir("afuera"));
        QVERIFY(QFile::rename(carpeta() + "fuera.txt", carpeta() + "afuera/fuera.txt"));
        const QString fuera = carpeta() + "afuera/fuera.txt";
        const QByteArray antes = leer("afuera/fuera.txt");
        QVERIFY(QFile::link(fuera, carpeta() + "e.zuvkxdr"));
        QVERIFY(QFile::link("/dev/zero", carpeta() + "z.zuvkxdr"));
        QCOMPARE(::mkfifo(QFile::encodeName(carpeta() + "t.zuvkxdr").constData(), 0600), 0);
        editor::APLwDocumentosPendientes v;
        v.proDocumentos_proPUTarchivosEncontrado(false, QString());
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->filas(), 0);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        for (const char *nombre : {"e.zuvkxdr", "z.zuvkxdr", "t.zuvkxdr"}) {
            plataforma().mensajes.clear();
            QVERIFY2(!abrir(parametros(nombre)), nombre);
            const QStringList textos = plataforma().textos();
            QCOMPARE(textos.size(), 1);
            const QString ruta = carpeta() + nombre;
            const QString motivo = nombre[0] == 't'
                                       ? ruta + " no es un archivo común (es una carpeta, un "
                                                "dispositivo o una tubería)."
                                       : "El archivo " + ruta +
                                             " es un enlace a otro archivo: no se lee a través "
                                             "de un enlace.";
            QCOMPARE(textos.first(),
                     editor::textoRecuperadoIlegible(QString::fromLatin1(nombre), motivo));
            QVERIFY(textos.first().endsWith("\n\n" + motivo));
        }
        QCOMPARE(leer("afuera/fuera.txt"), antes);
        QVERIFY(QFileInfo(carpeta() + "e.zuvkxdr").isSymLink());
    }

    // A link put in place of the window's copy is not written through: the
    // save fails and says so, and the link's target stays as it was.
    void copiaSobreEnlace()
    {
        APLwDocumentos *w = abrir(parametros());
        QVERIFY(w);
        QVERIFY(w->proGeneral_Recuperar_Guardar(-1));
        const QString base = editor::RecuperacionEditor::instancia().base(w);
        const QString fuera = m_raiz.filePath("fuera.txt");
        QFile f(fuera);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ajeno");
        f.close();
        QVERIFY(QFile::remove(carpeta() + base + ".zuvkxdrauto"));
        QVERIFY(QFile::link(fuera, carpeta() + base + ".zuvkxdrauto"));
        control<QLineEdit>(w, arreglo::TXT, 1)->setText("secreto");
        QVERIFY(!w->proGeneral_Recuperar_Guardar(-1));
        QFile leido(fuera);
        QVERIFY(leido.open(QIODevice::ReadOnly));
        QCOMPARE(leido.readAll(), QByteArray("ajeno"));
        QVERIFY(m_clinica->registroErrores().contains("enlace"));
    }

    void soloCabecera()
    {
        escribir("h.zuvkxdr", {});
        APLwDocumentos *r = abrir(parametros("h.zuvkxdr"));
        QVERIFY(r);
        QCOMPARE(r->documentos(), 1);
        QVERIFY(control<QLineEdit>(r, arreglo::TXT, 1));
        QVERIFY(r->estado().ZUVDOCvFormDatosCambios);
        QCOMPARE(archivos(data::Recuperacion::kAutomatico), QStringList{"h.zuvkxdrauto"});
    }

    // A patient's name of a million characters in the copy is quoted by its
    // start, on one line, in the message that finds no such patient.
    void pacienteDeNombreLargo()
    {
        const QString nombre = QString(1'000'000, 'N') + "\r\nfin";
        escribir("p.zuvkxdr", {}, "999", nombre);
        QVERIFY(!abrir(parametros("p.zuvkxdr", "999", nombre)));
        const QStringList textos = plataforma().textos();
        QCOMPARE(textos.size(), 1);
        QVERIFY2(textos.first().startsWith("¡Algo malo sucede! hay paciente con nombre: '" +
                                           QString(80, 'N') + QChar(0x2026) +
                                           "' o número de historia: '999'."),
                 qPrintable(textos.first().left(300)));
        QVERIFY(textos.first().size() < 1000);
    }

    // The row found by the file's number or name is its patient only when it
    // holds both; otherwise the user says whether it is, and the entry then
    // takes that row's number and name.
    void paciente_data()
    {
        QTest::addColumn<QString>("noHistoria");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("panel");    // "" when none is found
        QTest::addColumn<QString>("historia"); // the entry's number; "" none taken up
        QTest::addColumn<int>("respuesta");    // to "¿Es el mismo paciente?", -1 not asked
        QTest::newRow("el mismo") << "P2"
                                  << "Dos Segundo"
                                  << "Dos Segundo"
                                  << "P2" << -1;
        QTest::newRow("la historia gana, es él") << "P1"
                                                 << "Dos Segundo"
                                                 << "Uno Primero"
                                                 << "P1" << int(ui::Respuesta::Si);
        QTest::newRow("la historia gana, no es él") << "P1"
                                                    << "Dos Segundo"
                                                    << "Uno Primero"
                                                    << "" << int(ui::Respuesta::No);
        QTest::newRow("por nombre con apostrofo") << "999"
                                                  << "O'Brien"
                                                  << "O'Brien"
                                                  << "555" << int(ui::Respuesta::Si);
        QTest::newRow("ninguno") << "999"
                                 << "Nadie"
                                 << ""
                                 << "" << -1;
    }
    void paciente()
    {
        QFETCH(QString, noHistoria);
        QFETCH(QString, nombre);
        QFETCH(QString, panel);
        QFETCH(QString, historia);
        QFETCH(int, respuesta);
        escribir("p.zuvkxdr", {}, noHistoria, nombre);
        const QByteArray antes = leer("p.zuvkxdr");
        if (respuesta >= 0)
            plataforma().respuestas.enqueue(ui::Respuesta(respuesta));
        APLwDocumentos *r = abrir(parametros("p.zuvkxdr", noHistoria, nombre));
        QVERIFY(plataforma().respuestas.isEmpty());
        if (respuesta >= 0)
            QCOMPARE(plataforma().textos().first(),
                     editor::textoPacienteCambiado(nombre, noHistoria, panel,
                                                   historia.isEmpty() ? noHistoria : historia));
        if (panel.isEmpty()) {
            QVERIFY(!r);
            QCOMPARE(plataforma().textos(),
                     QStringList{editor::textoPacienteNoHallado(nombre, noHistoria)});
            QVERIFY(plataforma().textos().first().startsWith(
                "¡Algo malo sucede! hay paciente con nombre: 'Nadie' o número de historia: "
                "'999'."));
            QVERIFY(plataforma().textos().first().endsWith("además ya no tendría sentido"));
        }
        if (historia.isEmpty()) {
            QVERIFY(!r);
            QCOMPARE(leer("p.zuvkxdr"), antes);
            QCOMPARE(archivos(data::Recuperacion::kAutomatico), QStringList());
            return;
        }
        QVERIFY(r);
        QCOMPARE(::control<QLabel>(*r, "PanelPacienteTTL")->text(), panel);
        QCOMPARE(r->estado().ZUVDOCvPacienteNoHistoria, historia);
        QCOMPARE(r->estado().ZUVDOCvPacienteNombre, panel);
        // The window names the patient the entry is of, in its caption and
        // on its drawn title bar.
        QCOMPARE(r->windowTitle(), panel + " - Evolución médica");
        QCOMPARE(::control<QLabel>(*r, "FormBarraTituloTTL")->text(),
                 panel + " - Evolución médica");
    }

    // The patient the question names is deleted, renumbered (its number given
    // to someone else) or renamed by another workstation while the question
    // is up: "Sí" opens the entry for the row as it was read, and its
    // "Guardar" stores it nowhere. The user is told the patient is gone and
    // the copy stays pending.
    void pacienteCambiadoMientrasSePregunta_data()
    {
        QTest::addColumn<QStringList>("cambios");
        QTest::addColumn<bool>("guardada");
        QTest::newRow("sin cambios") << QStringList() << true;
        QTest::newRow("eliminado")
            << QStringList{"DELETE FROM Pacientes WHERE NoHistoria = 'P1'"} << false;
        QTest::newRow("otro número, el suyo a otro paciente")
            << QStringList{"UPDATE Pacientes SET NoHistoria = 'P7' WHERE NoHistoria = 'P1'",
                           "UPDATE Pacientes SET NoHistoria = 'P1' WHERE NoHistoria = 'P2'"}
            << false;
        QTest::newRow("renombrado")
            << QStringList{"UPDATE Pacientes SET Nombre = 'Uno Cambiado' WHERE NoHistoria = 'P1'"}
            << false;
    }
    void pacienteCambiadoMientrasSePregunta()
    {
        QFETCH(QStringList, cambios);
        QFETCH(bool, guardada);
        const QString cadena = m_clinica->cadenaDatos();
        // The structure's data table, made as the structure window makes it,
        // for this test alone: the others take the store's failure without one.
        {
            const data::ResultadoBd r = data::Bd::consultar(
                cadena,
                "SELECT Campo, Objeto, Tamaño FROM EstructuraDocumentosD WHERE Documento = ? "
                "ORDER BY Orden",
                {"EVOLUCION"});
            QVERIFY(r.ok);
            QVector<structures::CampoRegistro> campos;
            for (int i = 0; i < r.filas.size(); ++i) {
                structures::CampoRegistro c;
                c.Campo = r.valor(i, "Campo").toString();
                c.Objeto = r.valor(i, "Objeto").toString();
                c.Tamano = c.Objeto == "NUMER" ? "Entero (-32.768 a 32.767 )" : "50";
                campos << c;
            }
            data::Conexion c(cadena);
            const structures::SentenciaTabla t =
                structures::sentenciaCrearTabla(c, "EVOLUCION", campos);
            QVERIFY2(t.ok, qPrintable(t.error));
            QVERIFY(c.ejecutar(t.sql).ok);
        }
        const auto restaurar = qScopeGuard([this, cadena] {
            plataforma().alMensaje = nullptr;
            plataforma().alEjecutar = nullptr;
            QVERIFY(m_clinica->ejecutar("DROP TABLE " +
                                        data::Conexion(cadena).identificador("EVOLUCION")));
            for (const char *t :
                 {"DocumentosD", "DocumentosP", "DocumentosC", "DocumentosIdentidad", "Documentos"})
                QVERIFY(m_clinica->ejecutar(QString("DELETE FROM %1").arg(t)));
            m_clinica->ejecutar("DELETE FROM Pacientes WHERE NoHistoria IN ('P1', 'P2', 'P7')");
            m_clinica->agregarPaciente("P1", "Uno Primero", "901");
            m_clinica->agregarPaciente("P2", "Dos Segundo", "902");
        });
        const QString b = QChar(0xB6);
        escribir("p.zuvkxdr", {"[DOC]" + b + "EVOLUCION", "texto" + b + "tomado" + b}, "P1",
                 "Dos Segundo");
        bool preguntado = false;
        plataforma().alMensaje = [&] {
            if (preguntado || !plataforma().textos().last().contains("¿Es el mismo paciente?"))
                return;
            preguntado = true;
            for (const QString &sql : std::as_const(cambios))
                QVERIFY(OtraEstacion(cadena).cambiar(sql));
        };
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        APLwDocumentos *w = abrir(parametros("p.zuvkxdr", "P1", "Dos Segundo"));
        QVERIFY(preguntado);
        QVERIFY(w);
        QCOMPARE(w->estado().ZUVDOCvPacienteNoHistoria, QString("P1"));
        QCOMPARE(w->estado().ZUVDOCvPacienteNombre, QString("Uno Primero"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        plataforma().mensajes.clear();
        plataforma().alEjecutar = [](QDialog &d) {
            if (d.objectName() != "APLwDocumentosGuardar")
                return int(QDialog::Rejected);
            d.findChild<QAbstractButton *>("BotonGuardar")->click();
            return d.result();
        };
        clicComoPersona(::control<ui::BotonPlano>(*w, "BotonGuardar"));

        const data::ResultadoBd r =
            data::Bd::consultar(cadena, "SELECT NoHistoria FROM Documentos", {});
        QVERIFY(r.ok);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        if (guardada) {
            QCOMPARE(r.filas.size(), 1);
            QCOMPARE(r.valor(0, "NoHistoria").toString(), QString("P1"));
            return;
        }
        QVERIFY(r.vacio());
        QCOMPARE(plataforma().textos().value(0),
                 core::textoRegistroAusente("el paciente 'Uno Primero'"));
        QVERIFY(w->isVisible());
        QVERIFY(!data::Recuperacion::archivos(carpeta(), data::Recuperacion::Clase::Pendiente)
                     .isEmpty());
    }

    void panelDeLaFicha_data()
    {
        QTest::addColumn<QString>("foto"); // "buena", "ilegible" or "" (NULL)
        QTest::newRow("con foto") << "buena";
        QTest::newRow("foto ilegible") << "ilegible";
        QTest::newRow("foto cortada") << "cortada";
        QTest::newRow("sin foto") << "";
    }

    // The panel's rows from the patient's row: the fourth phone joins the
    // text and the Tag; the photo comes from the Archivo folder.
    void panelDeLaFicha()
    {
        QFETCH(QString, foto);
        const QString archivo = data::sesion().ZUVGLvCarpetaArchivo + "P2.png";
        QImage imagen(60, 80, QImage::Format_RGB32);
        imagen.fill(Qt::darkBlue);
        QVERIFY(imagen.save(archivo));
        if (foto == "ilegible") {
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("no es una imagen");
        } else if (foto == "cortada") {
            // A JPEG cut short, which Qt alone would show half grey.
            QImage detalle(200, 150, QImage::Format_RGB32);
            for (int y = 0; y < detalle.height(); ++y)
                for (int x = 0; x < detalle.width(); ++x)
                    detalle.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
            QVERIFY(detalle.save(archivo, "JPG"));
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() * 3 / 4));
            f.close();
            QVERIFY(!QImage(archivo).isNull());
        }
        QVERIFY(m_clinica->ejecutar(
            "UPDATE Pacientes SET Identificacion = ?, Genero = ?, FechaNacimiento = ?, "
            "Telefono = ?, TelefonoOficina = ?, TelefonoMovil = ?, TelefonoOtro = ?, CorreoE = ?, "
            "Notas = ?, Imagen = ? WHERE NoHistoria = ?",
            {"Cédula", "Masculino", QDate(1980, 7, 14), "", "555",
             QVariant(QMetaType(QMetaType::QString)), "888", "d@x.co", "Alérgico",
             foto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant("P2.png"), "P2"}));
        const auto restaurar = qScopeGuard([this] {
            m_clinica->ejecutar("UPDATE Pacientes SET FechaNacimiento = NULL, Imagen = NULL "
                                "WHERE NoHistoria = ?",
                                {"P2"});
        });
        escribir("f.zuvkxdr", {}, "P2", "Dos Segundo");
        APLwDocumentos *r = abrir(parametros("f.zuvkxdr", "P2", "Dos Segundo"));
        QVERIFY(r);
        QCOMPARE(::control<QLabel>(*r, "PanelPacienteTTL")->text(), QString("Dos Segundo"));
        QCOMPARE(::control<QLabel>(*r, "PanelPaciente_LBL", 1)->text(), QString("P2"));
        QCOMPARE(::control<QLabel>(*r, "PanelPaciente_LBL", 2)->text(), QString("Cédula"));
        QCOMPARE(::control<QLabel>(*r, "PanelPaciente_LBL", 3)->text(), QString("902"));
        QCOMPARE(::control<QLabel>(*r, "PanelPaciente_LBL", 4)->text(), QString("Masculino"));
        QVERIFY(::control<QLabel>(*r, "PanelPaciente_LBL", 6)->text().startsWith("14/07/1980 - "));
        QCOMPARE(::control<QLabel>(*r, "PanelPaciente_LBL", 6)->property("Tag").toString(),
                 QString("14/07/1980"));
        QCOMPARE(::control<QPlainTextEdit>(*r, "PanelPaciente_TXT", 9)->toPlainText(),
                 QString(", 555, 888"));
        QCOMPARE(::control<QPlainTextEdit>(*r, "PanelPaciente_TXT", 9)->property("Tag").toString(),
                 QString("¶555¶¶888"));
        QCOMPARE(::control<QPlainTextEdit>(*r, "PanelPaciente_TXT", 10)->toPlainText(),
                 QString("d@x.co"));
        QCOMPARE(::control<QPlainTextEdit>(*r, "PanelPaciente_TXT", 14)->toPlainText(),
                 QString("Alérgico"));
        QCOMPARE(::control<QFrame>(*r, "PanelPacienteSecccion2")->property("Tag").toString(),
                 foto == "buena" ? QString("LOAD") : QString());
        QCOMPARE(::control<QFrame>(*r, "PanelPacienteSecccion2")->isHidden(), foto != "buena");
        QCOMPARE(::control<QLabel>(*r, "PanelPacienteIMG")->pixmap().isNull(), foto != "buena");
        // An unreadable photo is logged; the file is taken up all the same.
        QCOMPARE(m_clinica->registroErrores().contains("P2.png"),
                 foto != "buena" && !foto.isEmpty());
        QVERIFY(r->estado().ZUVDOCvFormDatosCambios);
    }

    // A copy that cannot be taken up says why to the user, not only to the
    // log, and is left as it is.
    void archivoIlegible_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("motivo");
        const QByteArray cabecera = "EVOLUCION\r\nT\r\n1234\r\nPaciente Ejemplo\r\n"
                                    "Administrador\r\n";
        QTest::newRow("cortado en la cabecera")
            << QByteArray("EVOLUCION\r\nT\r\n1234\r\n")
            << "El archivo se corta en su línea 3, dentro de las 5 líneas con que empieza todo "
               "documento recuperado.";
        // As a text editor saves it "in Unicode": UTF-16 with its mark.
        const QString utf16 = QChar(0xFEFF) + QString::fromLatin1(cabecera);
        QTest::newRow("UTF-16") << QByteArray(reinterpret_cast<const char *>(utf16.utf16()),
                                              utf16.size() * 2)
                                << "El archivo está escrito en UTF-16, y un documento recuperado "
                                   "se escribe en Windows-1252 o en UTF-8.";
        QTest::newRow("solo CR") << QByteArray(cabecera).replace("\r\n", "\r")
                                 << "Las líneas del archivo terminan solo en CR, y las de un "
                                    "documento recuperado terminan en CR LF.";
        QByteArray documentos = cabecera;
        for (int i = 0; i <= editor::ArchivoRecuperacion::kDocumentosMaximo; ++i)
            documentos += "[DOC]\xB6"
                          "EVOLUCION\r\n";
        QTest::newRow("256 documentos") << documentos + "\r\n"
                                        << QString("El archivo tiene más de %1 documentos.")
                                               .arg(editor::ArchivoRecuperacion::kDocumentosMaximo);
        QTest::newRow("un registro de 255 líneas")
            << cabecera +
                   "[DOC]\xB6"
                   "EVOLUCION\r\n" +
                   QByteArray("texto\xB6x\xB6\r\n").repeated(255) + "\r\n"
            << "El documento 1 del archivo tiene más de 254 líneas de campos, y un documento "
               "tiene a lo sumo 254 campos.";
    }
    void archivoIlegible()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, motivo);
        QFile f(carpeta() + "corto.zuvkxdr");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        QVERIFY(!abrir(parametros("corto.zuvkxdr")));
        QCOMPARE(plataforma().textos(),
                 QStringList{"¡No puede ser! no se pudo leer el documento recuperado: "
                             "'corto.zuvkxdr'\n\n" +
                             motivo});
        QCOMPARE(plataforma().mensajes.first().mensaje.icono, ui::IconoMensaje::Critico);
        QCOMPARE(leer("corto.zuvkxdr"), contenido);
        QVERIFY(data::Texto::decodificar(m_clinica->registroErrores()).contains(motivo));
    }

    void nombreIlegible()
    {
        QVERIFY(!abrir(parametros("../fuera.zuvkxdr")));
        const QStringList textos = plataforma().textos();
        QCOMPARE(textos.size(), 1);
        QVERIFY2(textos.first().startsWith(
                     editor::textoRecuperadoIlegible("../fuera.zuvkxdr", QString())) &&
                     textos.first().size() >
                         editor::textoRecuperadoIlegible("../fuera.zuvkxdr", QString()).size(),
                 qPrintable(textos.first()));
    }

    void dosVentanasNoSeMezclan()
    {
        APLwDocumentos *a = abrir(parametros());
        APLwDocumentos *b = abrir(parametros());
        QVERIFY(a && b);
        control<QLineEdit>(a, arreglo::TXT, 1)->setText("A");
        control<QLineEdit>(b, arreglo::TXT, 1)->setText("B");
        QVERIFY(a->proGeneral_Recuperar_Guardar(0));
        QVERIFY(b->proGeneral_Recuperar_Guardar(0));
        QVERIFY(a->proGeneral_Recuperar_Guardar(0));
        QCOMPARE(archivos(data::Recuperacion::kPendiente).size(), 2);
        QCOMPARE(data::sesion().ZUVGLvPendientesPacientes, (QStringList{"1234", "1234"}));
        a->proGeneral_Recuperar_Eliminar();
        const QStringList quedan = archivos(data::Recuperacion::kPendiente);
        QCOMPARE(quedan.size(), 1);
        QVERIFY(leer(quedan.first())
                    .contains("texto\xB6"
                              "B\xB6"));
    }

    // A save that cannot write its file (its name is taken by a folder,
    // which stops any user) changes nothing of the entry or of the last copy.
    void fallaNoCambiaNada()
    {
        APLwDocumentos *w = abrir(parametros());
        QVERIFY(w);
        QVERIFY(w->proGeneral_Recuperar_Guardar(-1));
        const QString automatico = archivos(data::Recuperacion::kAutomatico).value(0);
        const QByteArray antes = leer(automatico);
        const QString base = editor::RecuperacionEditor::instancia().base(w);
        QVERIFY(QDir(carpeta()).mkdir(base + ".zuvkxdr"));
        control<QLineEdit>(w, arreglo::TXT, 1)->setText("cambio");
        w->proFormDatos_Abrir(true);
        QFile::remove(m_clinica->programa() + "SE.log");
        data::sesion().pedirRefresco(0);
        QVERIFY(!w->proGeneral_Recuperar_Guardar(0));
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        QVERIFY(::control<QTimer>(*w, "PanelResumenTiempo")->isActive());
        QCOMPARE(leer(automatico), antes);
        QCOMPARE(m_clinica->registroErrores().count("|proGeneral_Recuperar_Guardar|"), 1);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QVERIFY(data::sesion().ZUVGLvPendientesPacientes.isEmpty());
    }

    void carpetaPrivada()
    {
        data::sesion().ZUVGLvCarpetaRecuperacion = carpeta() + "Quorvanta KX/Recuperacion/";
        APLwDocumentos *w = abrir(parametros());
        QVERIFY(w);
        QVERIFY(w->proGeneral_Recuperar_Guardar(-1));
        const QString c = data::sesion().ZUVGLvCarpetaRecuperacion;
        QCOMPARE(QFile::permissions(c) & 0xF0FF,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void tictac()
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvOpcDClinicoGuardarAuto = true;
        s.ZUVGLvOpcDClinicoGuardarAutoCada = 2;
        APLwDocumentos *w = abrir(parametros());
        QVERIFY(w);
        ::control<ui::BotonPlano>(*w, "BotonGuardar")->setText("Guardar");
        w->proFormDatos_Abrir(true);
        w->PanelResumenTiempo_Timer();
        QCOMPARE(archivos(data::Recuperacion::kAutomatico), QStringList());
        plataforma().momento = QDateTime(QDate(2024, 3, 16), QTime(0, 10));
        w->PanelResumenTiempo_Timer();
        QCOMPARE(archivos(data::Recuperacion::kAutomatico).size(), 1);
        QCOMPARE(::control<QLabel>(*w, "PanelResumenCONT")->text(), QString("0:02"));
        QCOMPARE(w->estado().ZUVDOCvTiempoMinutos, 2);
        // The sign-in date stays after midnight.
        QCOMPARE(::control<QLabel>(*w, "PanelResumen_LBL", 1)->text(),
                 QString("15/MAR/2024, 12:10 AM"));
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("Guardar"));
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios); // an automatic save leaves the entry changed
        QVERIFY(::control<QTimer>(*w, "PanelResumenTiempo")->isActive());
    }

    // The option off: the ticks count, and no copy is written.
    void tictacSinOpcion()
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvOpcDClinicoGuardarAuto = false;
        s.ZUVGLvOpcDClinicoGuardarAutoCada = 0;
        APLwDocumentos *w = abrir(parametros());
        QVERIFY(w);
        w->proFormDatos_Abrir(true);
        for (int i = 0; i < 3; ++i)
            w->PanelResumenTiempo_Timer();
        QCOMPARE(w->estado().ZUVDOCvTiempoMinutos, 3);
        QCOMPARE(::control<QLabel>(*w, "PanelResumenCONT")->text(), QString("0:03"));
        QCOMPARE(QDir(carpeta()).entryList(QDir::Files), QStringList());
        s.ZUVGLvOpcDClinicoGuardarAuto = true;
        w->PanelResumenTiempo_Timer();
        QCOMPARE(archivos(data::Recuperacion::kAutomatico).size(), 1);
    }

    // Automatic copies that cannot be written are told inside the window,
    // once, without taking the focus from the typing; the next one written
    // takes the notice away.
    // Copies every minute or every five: after one that failed each minute
    // tries again, so that room back keeps the typing within the minute; the
    // read-only view of a stored entry shows no band.
    void avisoDeCopiasQueFallan_data()
    {
        QTest::addColumn<int>("cada");
        QTest::newRow("cada minuto") << 1;
        QTest::newRow("cada cinco minutos") << 5;
    }

    void avisoDeCopiasQueFallan()
    {
        QFETCH(int, cada);
        data::Sesion &s = data::sesion();
        s.ZUVGLvOpcDClinicoGuardarAuto = true;
        s.ZUVGLvOpcDClinicoGuardarAutoCada = cada;
        // A folder that cannot be made, for any user: its parent is a file.
        QFile tapon(carpeta() + "tapon");
        QVERIFY(tapon.open(QIODevice::WriteOnly));
        tapon.close();
        const QString inservible = carpeta() + "tapon/Recuperacion/";
        s.ZUVGLvCarpetaRecuperacion = inservible;
        APLwDocumentos *w = abrir(parametros());
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        auto *texto = control<QLineEdit>(w, arreglo::TXT, 1);
        QTest::mouseClick(texto, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), texto);
        QTest::keyClicks(QApplication::focusWidget(), "Dolor");
        for (int minuto = 1; minuto <= cada; ++minuto)
            w->PanelResumenTiempo_Timer();
        const QList<QLabel *> avisos = w->findChildren<QLabel *>("AvisoRecuperacion");
        QCOMPARE(avisos.size(), 1);
        QLabel *aviso = avisos.first();
        QVERIFY(aviso->isVisible());
        QVERIFY2(aviso->text().contains(inservible), qPrintable(aviso->text()));
        QVERIFY2(aviso->text().contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))),
                 qPrintable(aviso->text()));
        QVERIFY(aviso->geometry().intersects(w->rect()));
        QVERIFY(plataforma().mensajes.isEmpty());
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        // The typing goes on where it was.
        QCOMPARE(QApplication::focusWidget(), texto);
        QTest::keyClicks(QApplication::focusWidget(), " fuerte");
        QCOMPARE(texto->text(), QString("Dolor fuerte"));
        // Another failure: still the one notice.
        w->PanelResumenTiempo_Timer();
        QCOMPARE(w->findChildren<QLabel *>("AvisoRecuperacion").size(), 1);
        QVERIFY(aviso->isVisible());
        QVERIFY(plataforma().mensajes.isEmpty());
        // The folder usable again: the copy is written and the notice goes.
        s.ZUVGLvCarpetaRecuperacion = carpeta();
        w->PanelResumenTiempo_Timer();
        QCOMPARE(archivos(data::Recuperacion::kAutomatico).size(), 1);
        QVERIFY(!aviso->isVisible());
        QVERIFY(leer(archivos(data::Recuperacion::kAutomatico).first()).contains("Dolor fuerte"));

        // Failing again, then the entry stored: its read-only view has no band.
        s.ZUVGLvCarpetaRecuperacion = inservible;
        QTest::keyClicks(QApplication::focusWidget(), " y luego");
        for (int minuto = 1; minuto <= cada && !aviso->isVisible(); ++minuto)
            w->PanelResumenTiempo_Timer();
        QVERIFY(aviso->isVisible());
        w->proFormUI_SoloLectura();
        QVERIFY(!aviso->isVisible());
        s.ZUVGLvCarpetaRecuperacion = carpeta();
    }

    // The disk fills while an entry with a picture is being written (for
    // real, see DiscoLleno): the ticks that come then cannot write the
    // changed picture nor the text. Each tells so in the window's notice
    // band, with the system's reason as a sentence of its own; nothing
    // modal comes up, the typing goes on, and the last good copy stays
    // whole with its picture and no temporary beside it. With the space
    // back the next tick writes the copy and the notice goes.
    void discoLlenoMientrasSeEscribe()
    {
        APLwDocumentos *w = entradaConFoto(Qt::darkGreen);
        QVERIFY(w);
        QCOMPARE(w->imagenesEntrada().ZUVDOCvImagenesCant(), 1);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        auto *texto = control<QLineEdit>(w, arreglo::TXT, 1);
        QTest::mouseClick(texto, Qt::LeftButton, {}, texto->rect().center());
        QTRY_COMPARE(QApplication::focusWidget(), texto);
        QTest::keyClicks(texto, "Dolor");

        w->PanelResumenTiempo_Timer();
        const QStringList copias = archivos(data::Recuperacion::kAutomatico);
        QCOMPARE(copias.size(), 1);
        const QString copia = copias.first();
        const QString imagen = copia.chopped(QByteArray(data::Recuperacion::kAutomatico).size()) +
                               "-IMGS-01" + data::Recuperacion::kImagen;
        const QByteArray copiaBuena = leer(copia);
        const QByteArray imagenBuena = leer(imagen);
        QVERIFY(copiaBuena.contains("Dolor"));
        QVERIFY(!imagenBuena.isEmpty());
        const QStringList enCarpeta = QDir(carpeta()).entryList(QDir::Files | QDir::Hidden);

        auto *panel = ::control<documents::PanelImagenes>(*w, "PanelImagenes");
        QImage editada(40, 30, QImage::Format_RGB32);
        editada.fill(Qt::darkRed);
        QLabel *aviso = nullptr;
        {
            DiscoLleno lleno;
            QVERIFY(lleno.activo());
            QTest::keyClicks(QApplication::focusWidget(), " fuerte");
            panel->reemplazarImagen(1, editada);
            for (int tic = 0; tic < 2; ++tic) {
                w->PanelResumenTiempo_Timer();
                QVERIFY(!QApplication::activeModalWidget());
                QTest::keyClicks(QApplication::focusWidget(), tic == 0 ? " de" : " cabeza");
            }
            lleno.liberar();
            const QList<QLabel *> avisos = w->findChildren<QLabel *>("AvisoRecuperacion");
            QCOMPARE(avisos.size(), 1);
            aviso = avisos.first();
        }
        QVERIFY(aviso->isVisible());
        const QString motivo = QString::fromLocal8Bit(std::strerror(EFBIG));
        QVERIFY2(aviso->text().contains("imagen 1"), qPrintable(aviso->text()));
        QVERIFY2(aviso->text().contains(motivo + ". Hasta que"), qPrintable(aviso->text()));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QVERIFY(plataforma().mensajes.isEmpty());
        QCOMPARE(QApplication::focusWidget(), texto);
        QCOMPARE(texto->text(), QString("Dolor fuerte de cabeza"));
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        QCOMPARE(leer(copia), copiaBuena);
        QCOMPARE(leer(imagen), imagenBuena);
        QCOMPARE(QDir(carpeta()).entryList(QDir::Files | QDir::Hidden), enCarpeta);

        w->PanelResumenTiempo_Timer();
        QVERIFY(!aviso->isVisible());
        QVERIFY(leer(copia).contains("Dolor fuerte de cabeza"));
        // The edited picture under the name the new copy gives it; the old
        // one went with the copy that named it.
        editor::ContenidoRecuperacion c;
        QString error;
        QVERIFY(editor::ArchivoRecuperacion::leerArchivo(carpeta() + copia, &c, &error));
        QCOMPARE(c.imagenes.size(), 1);
        const QString nueva = c.imagenes.first().parte + data::Recuperacion::kImagen;
        QVERIFY(QImage(carpeta() + nueva).pixelColor(20, 15).red() > 100);
        QStringList ahora = QDir(carpeta()).entryList(QDir::Files | QDir::Hidden);
        ahora.sort();
        // Beside them, the window's hold on its copies.
        QStringList esperados{copia, nueva,
                              editor::RecuperacionEditor::instancia().base(w) +
                                  data::Recuperacion::kBloqueo};
        esperados.sort();
        QCOMPARE(ahora, esperados);
    }

    // A picture that cannot be written at a tick (here its bitmap is larger
    // than the room left) while the text could be: the tick counts as
    // failed, told in the band and nowhere modal, and the copy before it
    // stays with its picture.
    void imagenQueNoSeEscribeEnElTic()
    {
        APLwDocumentos *w = entradaConFoto(Qt::darkGreen);
        QVERIFY(w);
        QCOMPARE(w->imagenesEntrada().ZUVDOCvImagenesCant(), 1);
        control<QLineEdit>(w, arreglo::TXT, 1)->setText("Dolor");
        w->PanelResumenTiempo_Timer();
        const QString base = editor::RecuperacionEditor::instancia().base(w);
        const QString copia = base + data::Recuperacion::kAutomatico;
        const QString imagen = base + "-IMGS-01" + data::Recuperacion::kImagen;
        const QByteArray copiaBuena = leer(copia);
        const QByteArray imagenBuena = leer(imagen);
        QVERIFY(!imagenBuena.isEmpty());
        QImage editada(400, 300, QImage::Format_RGB32);
        editada.fill(Qt::darkRed);
        ::control<documents::PanelImagenes>(*w, "PanelImagenes")->reemplazarImagen(1, editada);
        control<QLineEdit>(w, arreglo::TXT, 1)->setText("Dolor fuerte");
        {
            DiscoLleno lleno(64 * 1024);
            QVERIFY(lleno.activo());
            w->PanelResumenTiempo_Timer();
        }
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        const QList<QLabel *> avisos = w->findChildren<QLabel *>("AvisoRecuperacion");
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos.first()->isVisible());
        QVERIFY2(avisos.first()->text().contains("imagen 1"), qPrintable(avisos.first()->text()));
        QCOMPARE(leer(copia), copiaBuena);
        QCOMPARE(leer(imagen), imagenBuena);
    }

    // A tick whose changed picture is written and whose text then cannot be
    // (room for the picture only): the band tells the system's reason, and
    // the copy before it stays with its own picture, so taking it up gives
    // back what it held.
    void textoQueNoSeEscribeTrasLaImagen()
    {
        APLwDocumentos *w = entradaConFoto(Qt::darkGreen);
        QVERIFY(w);
        control<QLineEdit>(w, arreglo::TXT, 1)->setText("Dolor");
        w->PanelResumenTiempo_Timer();
        const QString base = editor::RecuperacionEditor::instancia().base(w);
        const QString copia = base + data::Recuperacion::kAutomatico;
        const QString imagen = base + "-IMGS-01" + data::Recuperacion::kImagen;
        const QByteArray copiaBuena = leer(copia);
        const QByteArray imagenBuena = leer(imagen);
        QVERIFY(!imagenBuena.isEmpty());
        const QStringList enCarpeta = QDir(carpeta()).entryList(QDir::Files | QDir::Hidden);
        QImage editada(40, 30, QImage::Format_RGB32);
        editada.fill(Qt::darkRed);
        ::control<documents::PanelImagenes>(*w, "PanelImagenes")->reemplazarImagen(1, editada);
        control<QPlainTextEdit>(w, arreglo::MEM, 2)->setPlainText(QString(30000, QChar('x')));
        {
            DiscoLleno lleno(8192);
            QVERIFY(lleno.activo());
            w->PanelResumenTiempo_Timer();
        }
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        const QList<QLabel *> avisos = w->findChildren<QLabel *>("AvisoRecuperacion");
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos.first()->isVisible());
        const QString motivo = QString::fromLocal8Bit(std::strerror(EFBIG));
        QVERIFY2(avisos.first()->text().contains(motivo), qPrintable(avisos.first()->text()));
        QCOMPARE(leer(copia), copiaBuena);
        QCOMPARE(leer(imagen), imagenBuena);
        QCOMPARE(QDir(carpeta()).entryList(QDir::Files | QDir::Hidden), enCarpeta);
        // What taking the copy up reads: its text, and the picture it names.
        editor::ContenidoRecuperacion c;
        QString error;
        QVERIFY(editor::ArchivoRecuperacion::leerArchivo(carpeta() + copia, &c, &error));
        QCOMPARE(c.documentos.value(0).campos.value(0).valor, QString("Dolor"));
        QCOMPARE(c.imagenes.size(), 1);
        const QColor color = QImage(carpeta() + c.imagenes[0].parte + data::Recuperacion::kImagen)
                                 .pixelColor(20, 15);
        QVERIFY2(color.green() > 90 && color.red() < 60, qPrintable(color.name()));
    }

    // The system's reason comes in its own words and without a full stop:
    // the notice ends it before its next sentence.
    void avisoTerminaElMotivo_data()
    {
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sin punto") << "No se pudo escribir el archivo /r/a: Operation not permitted"
                                   << "/r/a: Operation not permitted. Hasta que";
        QTest::newRow("con punto") << "No hay carpeta de recuperación."
                                   << "recuperación. Hasta que";
        QTest::newRow("con blancos al final") << "File too large \n"
                                              << "'/r/'. File too large. Hasta que";
    }
    void avisoTerminaElMotivo()
    {
        QFETCH(QString, motivo);
        QFETCH(QString, esperado);
        const QString texto = editor::AvisoRecuperacion::texto("/r/", motivo);
        QVERIFY2(texto.contains(esperado), qPrintable(texto));
        QVERIFY2(!texto.contains(".."), qPrintable(texto));
    }

    // Every patient the form takes gets copies, inside the recovery folder,
    // and they come back through the pending-documents window.
    void historiaDeTodaClase_data()
    {
        QTest::addColumn<QString>("noHistoria");
        QTest::addColumn<QString>("paciente");
        for (const auto &[noHistoria, nombre] : historiasDeTodaClase())
            QTest::newRow(qPrintable(nombre)) << noHistoria << nombre;
    }
    void historiaDeTodaClase()
    {
        QFETCH(QString, noHistoria);
        QFETCH(QString, paciente);
        const QString recuperacion = carpeta() + "Recuperacion/";
        data::sesion().ZUVGLvCarpetaRecuperacion = recuperacion;
        APLwDocumentos *w = abrir(parametros(QString(), noHistoria, paciente));
        QVERIFY(w);
        control<QLineEdit>(w, arreglo::TXT, 1)->setText("escrito");
        QImage imagen(32, 24, QImage::Format_RGB32);
        imagen.fill(Qt::darkRed);
        const QString png = m_raiz.filePath("h.png");
        QVERIFY(imagen.save(png));
        w->proModulo_Imagen_Agregar(png, "Foto", false);
        QVERIFY(w->proGeneral_Recuperar_Guardar(-1));
        QVERIFY(w->proGeneral_Recuperar_Guardar(0));
        QCOMPARE(data::sesion().ZUVGLvPendientesPacientes, QStringList{noHistoria});
        QCOMPARE(QDir(carpeta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Recuperacion"});
        // Text, picture and the window's hold on them.
        QCOMPARE(QDir(recuperacion).entryList(QDir::Files).size(), 3);
        w->close();
        QTRY_VERIFY(entrada_programa::editoresVisibles().isEmpty());

        editor::APLwDocumentosPendientes v;
        v.proDocumentos_proPUTarchivosEncontrado(false, noHistoria);
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->filas(), 1);
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->celda(1, 2), noHistoria);
        ::control<ui::Rejilla>(v, "Listado")->setFilaSeleccionada(1);
        v.BotonRecuperar_Click();
        QCOMPARE(entrada_programa::editoresVisibles().size(), 1);
        APLwDocumentos *r = entrada_programa::editoresVisibles().first();
        QCOMPARE(r->estado().ZUVDOCvPacienteNoHistoria, noHistoria);
        QCOMPARE(control<QLineEdit>(r, arreglo::TXT, 1)->text(), QString("escrito"));
        QCOMPARE(::control<documents::PanelImagenes>(*r, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 1);
        QVERIFY(data::sesion().ZUVGLvPendientesPacientes.isEmpty());
        QCOMPARE(QDir(carpeta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Recuperacion"});
    }

    // ---- the pending-documents window ----------------------------------------

    void listado()
    {
        escribir("a.zuvkxdr", {}, "1234");
        escribir("b.zuvkxdr", {}, "P1", "Uno Primero");
        escribir("c.zuvkxdr", {}, "1234", "Paciente Ejemplo", "Ana");
        escribir("d.zuvkxdr", {}, "1234", "Paciente Ejemplo", "administrador");
        escribir("e.zuvkxdrauto", {}, "P2", "Dos Segundo");
        editor::APLwDocumentosPendientes v;
        v.proDocumentos_proPUTarchivosEncontrado(false, "1234");
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->filas(), 1);
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->celda(1, 1), QString("Evolución médica"));
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->celda(1, 2), QString("1234"));
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->celda(1, 3), QString("Paciente Ejemplo"));
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->celda(1, 5), QString("EVOLUCION"));
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->celda(1, 6), QString("a.zuvkxdr"));
        QVERIFY(!::control<ui::Rejilla>(v, "Listado")->celda(1, 4).isEmpty());
        QVERIFY(::control<ui::BotonPlano>(v, "BotonRecuperar")->isEnabled());
        QCOMPARE(::control<QLabel>(v, "Check1Texto")->text(),
                 QString("Mostrar los documentos guardados automáticamente por Clinara"));
        QVERIFY(!v.Check1Marcado());
        v.Check1_Click(); // the automatic files of every patient join
        QVERIFY(v.Check1Marcado());
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->filas(), 2);
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->celda(2, 6), QString("e.zuvkxdrauto"));
        v.Check1_Click(); // the pending files of every patient, again
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->filas(), 2);
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->celda(1, 6), QString("a.zuvkxdr"));
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->celda(2, 6), QString("b.zuvkxdr"));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    // A list of one copy, the window shown: the row looks chosen only once
    // it is, so "Abrir" and "Eliminar" before any choice mark the list's
    // frame and leave the copy; a click on the row, or the arrow key, then
    // chooses it and "Abrir" takes it up.
    void unaFilaSinElegir_data()
    {
        QTest::addColumn<QString>("eleccion");
        QTest::newRow("clic en la fila") << "clic";
        QTest::newRow("flecha abajo") << "flecha";
        QTest::newRow("doble clic") << "doble";
    }

    void unaFilaSinElegir()
    {
        QFETCH(QString, eleccion);
        escribir("a.zuvkxdr", {});
        {
            editor::APLwDocumentosPendientes v;
            v.proDocumentos_proPUTarchivosEncontrado(false, QString());
            v.show();
            QVERIFY(QTest::qWaitForWindowActive(&v));
            auto *listado = ::control<ui::Rejilla>(v, "Listado");
            QCOMPARE(listado->filas(), 1);
            QCOMPARE(listado->currentRow(), -1);
            for (const char *boton : {"BotonRecuperar", "BotonEliminar"}) {
                clicComoPersona(::control<ui::BotonPlano>(v, boton));
                QCOMPARE(
                    ::control<QFrame>(v, "ListadoBorde")->palette().color(QPalette::WindowText),
                    ui::vbColor(5987062));
            }
            QCOMPARE(plataforma().textos(), QStringList());
            QVERIFY(QFile::exists(carpeta() + "a.zuvkxdr"));
            QVERIFY(entrada_programa::editoresVisibles().isEmpty());

            const QPoint centro = listado->visualItemRect(listado->item(0, 0)).center();
            if (eleccion == "flecha") {
                listado->setFocus(Qt::TabFocusReason);
                QTest::keyClick(listado, Qt::Key_Down);
            } else {
                QTest::mouseClick(listado->viewport(), Qt::LeftButton, {}, centro);
            }
            QCOMPARE(listado->filaSeleccionada(), 1);
            QCOMPARE(::control<QFrame>(v, "ListadoBorde")->palette().color(QPalette::WindowText),
                     ui::vbColor(editor::APLwDocumentosPendientes::kColorBorde));
            if (eleccion == "doble")
                QTest::mouseDClick(listado->viewport(), Qt::LeftButton, {}, centro);
            else
                clicComoPersona(::control<ui::BotonPlano>(v, "BotonRecuperar"));
        }
        const QList<APLwDocumentos *> abiertos = entrada_programa::editoresVisibles();
        QCOMPARE(abiertos.size(), 1);
        QCOMPARE(plataforma().textos(), QStringList());
    }

    void listadoVacioYArchivoCorto()
    {
        editor::APLwDocumentosPendientes v;
        v.proDocumentos_proPUTarchivosEncontrado(false, QString());
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->filas(), 0);
        QVERIFY(!::control<ui::BotonPlano>(v, "BotonRecuperar")->isEnabled());
        QVERIFY(!::control<ui::BotonPlano>(v, "BotonEliminar")->isEnabled());
        v.BotonRecuperar_Click();
        QCOMPARE(::control<QFrame>(v, "ListadoBorde")->palette().color(QPalette::WindowText),
                 ui::vbColor(5987062));

        QFile f(carpeta() + "a.zuvkxdr");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("EVOLUCION\r\nT\r\n1234\r\n");
        f.close();
        escribir("b.zuvkxdr", {});
        v.proDocumentos_proPUTarchivosEncontrado(false, QString());
        QCOMPARE(m_clinica->erroresMostrados(), QStringList());
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->filas(), 2);
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->celda(1, 6), QString("a.zuvkxdr"));
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->celda(2, 6), QString("b.zuvkxdr"));
        QVERIFY(::control<ui::BotonPlano>(v, "BotonEliminar")->isEnabled());
    }

    // Many unreadable files: each logged once and listed, no error window.
    void variosIlegibles()
    {
        for (const char *n : {"a.zuvkxdr", "b.zuvkxdr", "c.zuvkxdr"}) {
            QFile f(carpeta() + n);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("EVOLUCION\r\n");
        }
        escribir("d.zuvkxdr", {});
        editor::APLwDocumentosPendientes v;
        v.proDocumentos_proPUTarchivosEncontrado(false, QString());
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->filas(), 4);
        QCOMPARE(m_clinica->erroresMostrados(), QStringList());
        // One line for each, its detail the file.
        QStringList detalles;
        for (const QByteArray &linea : m_clinica->registroErrores().split('\n'))
            detalles << QString::fromLatin1(linea.trimmed()).section('|', 6, 6);
        for (const char *n : {"a.zuvkxdr", "b.zuvkxdr", "c.zuvkxdr"})
            QCOMPARE(detalles.count(QString(n)), 1);
    }

    // A pending copy with a newer automatic one of its base beside it, and
    // the reverse (what an earlier build left after "Guardar como pendiente",
    // more typing, the power gone): a row each, once, with or without the
    // automatic files. Taken up, either is an entry of its own, and the
    // window's discard leaves both as they were.
    void pendienteYAutomaticaNuevas_data()
    {
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<QString>("vieja");
        QTest::newRow("la automática, más nueva") << "a.zuvkxdrauto"
                                                  << "a.zuvkxdr";
        QTest::newRow("la pendiente, más nueva") << "a.zuvkxdr"
                                                 << "a.zuvkxdrauto";
    }
    void pendienteYAutomaticaNuevas()
    {
        QFETCH(QString, nueva);
        QFETCH(QString, vieja);
        const QString s = QChar(0xB6);
        const QString entrada = "[ENT]" + s + data::Recuperacion::nuevaIdentidad() + s;
        escribir(vieja, {"[DOC]" + s + "EVOLUCION", "texto" + s + "viejo" + s, entrada});
        escribir(nueva, {"[DOC]" + s + "EVOLUCION", "texto" + s + "nuevo" + s, entrada});
        QFile anterior(carpeta() + vieja);
        QVERIFY(anterior.open(QIODevice::ReadWrite));
        QVERIFY(anterior.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                     QFileDevice::FileModificationTime));
        anterior.close();
        const QByteArray bytesNueva = leer(nueva);
        const QByteArray bytesVieja = leer(vieja);

        {
            editor::APLwDocumentosPendientes v;
            v.proDocumentos_proPUTarchivosEncontrado(false, "1234");
            auto *listado = ::control<ui::Rejilla>(v, "Listado");
            QCOMPARE(listado->filas(), 1);
            QCOMPARE(listado->celda(1, 6), QString("a.zuvkxdr"));
            v.Check1_Click();
            QCOMPARE(listado->filas(), 2);
            QCOMPARE(listado->celda(1, 6), QString("a.zuvkxdr"));
            QCOMPARE(listado->celda(2, 6), QString("a.zuvkxdrauto"));
            v.Check1_Click();
        }
        APLwDocumentos *r = tomarConClic("a.zuvkxdr");
        QVERIFY(r);
        QCOMPARE(plataforma().textos(), QStringList{editor::textoEntradaPropia(
                                            "a.zuvkxdr", "tiene bajo su nombre otra copia")});
        QCOMPARE(control<QLineEdit>(r, arreglo::TXT, 1)->text(),
                 QString(nueva == "a.zuvkxdr" ? "nuevo" : "viejo"));
        QVERIFY(editor::RecuperacionEditor::instancia().base(r) != "a");
        QCOMPARE(data::sesion().ZUVGLvPendientesPacientes.size(), 1);
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        QTest::keyClicks(control<QLineEdit>(r, arreglo::TXT, 1), " y luego");
        QVERIFY(r->close());
        QCOMPARE(data::Recuperacion::textosDe(carpeta(), "a"),
                 (QStringList{"a.zuvkxdr", "a.zuvkxdrauto"}));
        QCOMPARE(leer(nueva), bytesNueva);
        QCOMPARE(leer(vieja), bytesVieja);
    }

    // A file of the copy's base that the take-up cannot read as one of the
    // entry's (damaged, another account's) is not the window's to replace:
    // the window's entry is one of its own, and that file stays as it is
    // through the window's copies and its discard.
    void ajenaDeSuBaseQueda_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addRow("cortada en la cabecera") << QByteArray("EVOLUCION\r\nT\r\n1234\r\n");
        QTest::addRow("de otra cuenta")
            << QByteArray("EVOLUCION\r\nT\r\n1234\r\nPaciente Ejemplo\r\nOtra\r\n"
                          "[DOC]\xB6"
                          "EVOLUCION\r\ntexto\xB6"
                          "suyo\xB6\r\n\r\n");
    }
    void ajenaDeSuBaseQueda()
    {
        QFETCH(QByteArray, contenido);
        const QString s = QChar(0xB6);
        escribir("a.zuvkxdr", {"[DOC]" + s + "EVOLUCION", "texto" + s + "nuevo" + s});
        QFile ajena(carpeta() + "a.zuvkxdrauto");
        QVERIFY(ajena.open(QIODevice::WriteOnly));
        ajena.write(contenido);
        ajena.close();
        APLwDocumentos *r = tomarConClic("a.zuvkxdr");
        QVERIFY(r);
        QCOMPARE(control<QLineEdit>(r, arreglo::TXT, 1)->text(), QString("nuevo"));
        QVERIFY(editor::RecuperacionEditor::instancia().base(r) != QString("a"));
        QVERIFY(r->proGeneral_Recuperar_Guardar(0));
        QCOMPARE(leer("a.zuvkxdrauto"), contenido);
        r->proGeneral_Recuperar_Eliminar();
        QCOMPARE(leer("a.zuvkxdrauto"), contenido);
    }

    // What an earlier build's take-up left when stopped between its own copy
    // and the removal of the file it took (the pending copy had a newer
    // automatic one beside it): one copy twice, under two bases, its picture
    // with its bytes under each. The next start keeps the newer only,
    // pictures and all, and the automatic copy of other content stays.
    void tomaInterrumpidaNoRepite()
    {
        APLwDocumentos *w = abrir(parametros());
        QVERIFY(w);
        control<QLineEdit>(w, arreglo::TXT, 1)->setText("escrito");
        // A picture with detail: decoded and encoded again it gives other bytes.
        QImage imagen(200, 150, QImage::Format_RGB32);
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                imagen.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
        const QString png = m_raiz.filePath("foto.png");
        QVERIFY(imagen.save(png));
        w->proModulo_Imagen_Agregar(png, "Radiografía", false);
        QVERIFY(w->proGeneral_Recuperar_Guardar(0));
        const QString base = editor::RecuperacionEditor::instancia().base(w);
        const QString identidad = w->estado().identidadEntrada;
        delete w;
        const QString pendiente = base + ".zuvkxdr";
        // As an earlier build wrote it: no line names its entry.
        const QByteArray tomado =
            QByteArray(leer(pendiente))
                .replace("[ENT]\xB6" + identidad.toLatin1() + "\xB6\r\n", QByteArray());
        QVERIFY(!tomado.contains("[ENT]"));
        const auto escribirBytes = [this](const QString &nombre, const QByteArray &bytes,
                                          int segundos) {
            QFile f(carpeta() + nombre);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
            f.flush();
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-segundos),
                                  QFileDevice::FileModificationTime));
        };
        escribirBytes(pendiente, tomado, 120);
        escribirBytes(base + ".zuvkxdrauto", QByteArray(tomado).replace("escrito", "despues"), 90);
        const QString propia = "20240315-1234-EVOLUCION-0000abcd";
        escribirBytes(propia + ".zuvkxdrauto",
                      QByteArray(tomado).replace(base.toUtf8(), propia.toUtf8()), 60);
        QVERIFY(QFile::copy(carpeta() + base + "-IMGS-01.zuvkxdrimg",
                            carpeta() + propia + "-IMGS-01.zuvkxdrimg"));

        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
        QVERIFY(!QFile::exists(carpeta() + pendiente));
        QVERIFY(data::sesion().ZUVGLvPendientesPacientes.isEmpty());
        QStringList quedan{base + ".zuvkxdrauto", propia + ".zuvkxdrauto"};
        quedan.sort();
        QCOMPARE(archivos(data::Recuperacion::kAutomatico), quedan);
        // The automatic copy of the old base still has its picture.
        QVERIFY(QFile::exists(carpeta() + base + "-IMGS-01.zuvkxdrimg"));
        QVERIFY(QFile::exists(carpeta() + propia + "-IMGS-01.zuvkxdrimg"));
    }

    // The clinician's case: an entry with two pictures ("foto2", then
    // "Rodilla frente") has its automatic copy; "Quitar" on the first, and the
    // next copy is killed (SIGKILL) at each step of its save, at each of its
    // renames among them. Taken up afterwards, the entry is the old copy or
    // the new one, whole: every picture under its own name, with its own
    // bytes, none missing.
    void muerteAlQuitarUnaImagen_data()
    {
        QTest::addColumn<QString>("punto");
        QTest::addColumn<bool>("nueva");
        QTest::newRow("al escribir la imagen nueva") << "imagen 1" << false;
        QTest::newRow("al escribir el texto") << "linea 3" << false;
        QTest::newRow("antes del cambio de nombre del texto") << "confirmar" << false;
        QTest::newRow("en el cambio de nombre del texto") << "renombrar" << false;
        QTest::newRow("tras el cambio de nombre del texto") << "leer" << true;
        QTest::newRow("al terminar") << "fin" << true;
    }
    void muerteAlQuitarUnaImagen()
    {
        QFETCH(QString, punto);
        QFETCH(bool, nueva);
        {
            QProcess ayudante;
            ayudante.start(QCoreApplication::applicationDirPath() + "/ayudante_recuperacion",
                           {carpeta(), "quitar:" + punto, "1234"});
            QVERIFY(ayudante.waitForStarted());
            QByteArray salida;
            while (!salida.contains("LISTO") && ayudante.waitForReadyRead(20000))
                salida += ayudante.readAllStandardOutput();
            QVERIFY2(salida.contains("LISTO"), salida.constData());
            ayudante.kill();
            QVERIFY(ayudante.waitForFinished());
        }
        const QString archivo = copiarecuperacion::base("1234") + ".zuvkxdrauto";
        APLwDocumentos *r = abrir(parametros(archivo));
        QVERIFY(r);
        // Every picture the copy names came back.
        QCOMPARE(plataforma().textos(), QStringList());
        QCOMPARE(control<QLineEdit>(r, arreglo::TXT, 1)->text(), QString(nueva ? "B" : "A"));
        QStringList nombres;
        for (const documents::ImagenModelo &i : r->estado().ZUVDOCvImagenes) {
            nombres << i.nombre;
            const QColor propio = copiarecuperacion::colorQuitar(i.nombre == "foto2" ? 11 : 22);
            const QColor visto = i.imagen.pixelColor(150, 100);
            QVERIFY2(qAbs(visto.red() - propio.red()) < 30 &&
                         qAbs(visto.blue() - propio.blue()) < 30,
                     qPrintable(i.nombre + " con los colores de otra imagen: " + visto.name()));
        }
        QCOMPARE(nombres,
                 nueva ? QStringList{"Rodilla frente"} : QStringList({"foto2", "Rodilla frente"}));
    }

    // Copies under different bases that name no entry (written before
    // copies named their entry) are different entries, however alike their
    // headers: each is a row of its own in the order of its name, pending
    // rows first, none marked as another's newer copy, and deleting one
    // leaves the others as they were.
    void filasDeEntradasDistintas()
    {
        const QString s = QChar(0xB6);
        const auto fechar = [this](const QString &nombre, int segundos) {
            QFile f(carpeta() + nombre);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-segundos),
                                  QFileDevice::FileModificationTime));
        };
        escribir("a.zuvkxdr", {"[DOC]" + s + "EVOLUCION", "texto" + s + "uno" + s});
        escribir("b.zuvkxdrauto", {"[DOC]" + s + "EVOLUCION", "texto" + s + "dos" + s});
        escribir("c.zuvkxdrauto", {"[DOC]" + s + "EVOLUCION", "texto" + s + "tres" + s});
        escribir("d.zuvkxdrauto", {}, "P1", "Uno Primero");
        fechar("a.zuvkxdr", 300);
        fechar("b.zuvkxdrauto", 60);
        fechar("c.zuvkxdrauto", 200);
        editor::APLwDocumentosPendientes v;
        v.proDocumentos_proPUTarchivosEncontrado(false, QString());
        auto *listado = ::control<ui::Rejilla>(v, "Listado");
        const auto filas = [listado] {
            QStringList r;
            for (int fila = 1; fila <= listado->filas(); ++fila)
                r << listado->celda(fila, 6) + " " + listado->celda(fila, 4);
            return r;
        };
        const auto hora = [this](const QString &nombre) {
            return nombre + " " + core::Format(QFileInfo(carpeta() + nombre).lastModified());
        };
        QCOMPARE(filas(), QStringList{hora("a.zuvkxdr")});
        v.Check1_Click();
        QCOMPARE(filas(), QStringList({hora("a.zuvkxdr"), hora("b.zuvkxdrauto"),
                                       hora("c.zuvkxdrauto"), hora("d.zuvkxdrauto")}));
        const QHash<QString, QByteArray> antes{{"a.zuvkxdr", leer("a.zuvkxdr")},
                                               {"c.zuvkxdrauto", leer("c.zuvkxdrauto")},
                                               {"d.zuvkxdrauto", leer("d.zuvkxdrauto")}};
        listado->setFilaSeleccionada(2);
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        v.BotonEliminar_Click();
        QVERIFY(!QFile::exists(carpeta() + "b.zuvkxdrauto"));
        QCOMPARE(filas(),
                 QStringList({hora("a.zuvkxdr"), hora("c.zuvkxdrauto"), hora("d.zuvkxdrauto")}));
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            QCOMPARE(leer(it.key()), it.value());
    }

    void eliminar()
    {
        escribir("a.zuvkxdr", {});
        QFile imagen(carpeta() + "a-IMGS-01.zuvkxdrimg");
        QVERIFY(imagen.open(QIODevice::WriteOnly));
        imagen.close();
        editor::APLwDocumentosPendientes v;
        v.proDocumentos_proPUTarchivosEncontrado(false, QString());
        v.BotonEliminar_Click(); // no row selected
        QVERIFY(plataforma().mensajes.isEmpty());
        QCOMPARE(::control<QFrame>(v, "ListadoBorde")->palette().color(QPalette::WindowText),
                 ui::vbColor(5987062));
        ::control<ui::Rejilla>(v, "Listado")->setFilaSeleccionada(1);
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        v.BotonEliminar_Click();
        QCOMPARE(plataforma().textos(),
                 QStringList{"¿Desea eliminar el documento recuperado de 'Paciente Ejemplo'"});
        QCOMPARE(plataforma().mensajes.first().mensaje.icono, ui::IconoMensaje::Exclamacion);
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->filas(), 1);
        QVERIFY(QFile::exists(carpeta() + "a.zuvkxdr"));
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        v.BotonEliminar_Click();
        QCOMPARE(::control<ui::Rejilla>(v, "Listado")->filas(), 0);
        QVERIFY(!QFile::exists(carpeta() + "a.zuvkxdr"));
        QVERIFY(!QFile::exists(carpeta() + "a-IMGS-01.zuvkxdrimg"));
        QVERIFY(!::control<ui::BotonPlano>(v, "BotonEliminar")->isEnabled());
        QCOMPARE(data::sesion().refrescoPendiente(), 40);
    }

    // A copy whose text file's extension was written in capitals is a copy
    // on every road: the sign-in's sweep keeps its pictures, the pending
    // window lists it, and taken up from there it brings its pictures back
    // and becomes the window's automatic copy under the name the window
    // writes. Lower case as ever.
    void copiaEnMayusculas_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<bool>("automatica");
        QTest::newRow("pendiente") << "m.zuvkxdr" << false;
        QTest::newRow("pendiente en mayúsculas") << "m.ZUVKXDR" << false;
        QTest::newRow("pendiente en mayúsculas y minúsculas") << "m.ZuvKxdr" << false;
        QTest::newRow("automática") << "m.zuvkxdrauto" << true;
        QTest::newRow("automática en mayúsculas") << "m.ZUVKXDRAUTO" << true;
    }
    void copiaEnMayusculas()
    {
        QFETCH(QString, archivo);
        QFETCH(bool, automatica);
        copiaConFoto(archivo, "m");
        {
            // Written a day ago: the sweep takes such pictures of no copy.
            QFile f(carpeta() + "m-IMGS-01.zuvkxdrimg");
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                  QFileDevice::FileModificationTime));
        }
        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
        QVERIFY(QFile::exists(carpeta() + "m-IMGS-01.zuvkxdrimg"));
        QCOMPARE(data::sesion().ZUVGLvPendientesPacientes,
                 automatica ? QStringList() : QStringList{"1234"});
        editor::APLwDocumentosPendientes v;
        v.proDocumentos_proPUTarchivosEncontrado(automatica, QString());
        auto *listado = ::control<ui::Rejilla>(v, "Listado");
        QCOMPARE(listado->filas(), 1);
        QCOMPARE(listado->celda(1, 6), archivo);
        listado->setFilaSeleccionada(1);
        v.BotonRecuperar_Click();
        QCOMPARE(entrada_programa::editoresVisibles().size(), 1);
        APLwDocumentos *r = entrada_programa::editoresVisibles().first();
        QCOMPARE(plataforma().textos(), QStringList());
        QCOMPARE(control<QLineEdit>(r, arreglo::TXT, 1)->text(), QString("hola"));
        QCOMPARE(r->estado().ZUVDOCvImagenes.size(), 1);
        QVERIFY(deColor(r->estado().ZUVDOCvImagenes.first().imagen, Qt::darkGreen));
        QCOMPARE(editor::RecuperacionEditor::instancia().base(r), QString("m"));
        QCOMPARE(data::Recuperacion::textosDe(carpeta(), "m"), QStringList{"m.zuvkxdrauto"});
        QVERIFY(data::sesion().ZUVGLvPendientesPacientes.isEmpty());
        QVERIFY(r->proGeneral_Recuperar_Guardar(-1));
        QCOMPARE(data::Recuperacion::textosDe(carpeta(), "m"), QStringList{"m.zuvkxdrauto"});
    }

    // "Eliminar" deletes its row's file, whatever the letter case of its
    // extension, and the pictures no file left of its name names: another
    // file of the name, a row of its own, keeps its pictures until its own
    // row goes; another entry's copies stay.
    void eliminarLaEntrada_data()
    {
        QTest::addColumn<QString>("pendiente");
        QTest::newRow("pendiente") << "q.zuvkxdr";
        QTest::newRow("pendiente en mayúsculas") << "q.ZUVKXDR";
    }
    void eliminarLaEntrada()
    {
        QFETCH(QString, pendiente);
        copiaConFoto("q.zuvkxdrauto", "q");
        QVERIFY(QFile::copy(carpeta() + "q.zuvkxdrauto", carpeta() + pendiente));
        copiaConFoto("z.zuvkxdr", "z");
        auto v = pendientesCon("q.zuvkxdr");
        if (!v)
            v = pendientesCon("q.zuvkxdrauto");
        if (!v)
            v = pendientesCon(pendiente);
        QVERIFY(v);
        auto *listado = ::control<ui::Rejilla>(*v, "Listado");
        QCOMPARE(listado->filas(), 2);
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clicComoPersona(::control<ui::BotonPlano>(*v, "BotonEliminar"));
        QCOMPARE(listado->filas(), 1);
        QCOMPARE(listado->celda(1, 6), QString("z.zuvkxdr"));
        QCOMPARE(data::Recuperacion::textosDe(carpeta(), "q"), QStringList{"q.zuvkxdrauto"});
        QVERIFY(QFile::exists(carpeta() + "q-IMGS-01.zuvkxdrimg"));
        v = pendientesCon("q.zuvkxdrauto", true);
        QVERIFY(v);
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clicComoPersona(::control<ui::BotonPlano>(*v, "BotonEliminar"));
        QCOMPARE(data::Recuperacion::textosDe(carpeta(), "q"), QStringList());
        QVERIFY(!QFile::exists(carpeta() + "q-IMGS-01.zuvkxdrimg"));
        QCOMPARE(data::Recuperacion::textosDe(carpeta(), "z"), QStringList{"z.zuvkxdr"});
        QVERIFY(QFile::exists(carpeta() + "z-IMGS-01.zuvkxdrimg"));
    }

    // A copy whose text cannot be read (empty, cut in its header, bytes no
    // text has, no read permission) is no fault of the program: the sign-in
    // sweep keeps its base's pictures, the pending window lists it under its
    // file name without the error window (a patient's listing leaves it
    // out), "Abrir" says why it cannot be taken up and the window stays, and
    // "Eliminar" deletes it with those pictures. A copy read keeps its row.
    void copiaIlegibleSeListaYSeElimina_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("forma"); // "vacía", "cortada", "basura", "sinpermiso", "legible"
        QTest::newRow("pendiente vacía") << "v.zuvkxdr"
                                         << "vacía";
        QTest::newRow("automática vacía") << "v.zuvkxdrauto"
                                          << "vacía";
        QTest::newRow("pendiente vacía en mayúsculas") << "v.ZUVKXDR"
                                                       << "vacía";
        QTest::newRow("pendiente cortada en la cabecera") << "v.zuvkxdr"
                                                          << "cortada";
        QTest::newRow("automática de bytes que no son texto") << "v.zuvkxdrauto"
                                                              << "basura";
        QTest::newRow("pendiente sin permiso de lectura") << "v.zuvkxdr"
                                                          << "sinpermiso";
        QTest::newRow("pendiente legible") << "v.zuvkxdr"
                                           << "legible";
        QTest::newRow("automática legible") << "v.zuvkxdrauto"
                                            << "legible";
    }
    void copiaIlegibleSeListaYSeElimina()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, forma);
        namespace R = data::Recuperacion;
        const bool automatica = R::clasificar(archivo).clase == R::Clase::Automatica;
        const bool legible = forma == "legible";
        copiaConFoto(archivo, "v");
        const QString ruta = carpeta() + archivo;
        const QString foto = carpeta() + "v-IMGS-01.zuvkxdrimg";
        {
            // Written a day ago: the sweep takes such pictures of no copy.
            QFile f(foto);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                  QFileDevice::FileModificationTime));
        }
        const QHash<QString, QByteArray> contenidos{
            {"vacía", QByteArray()},
            {"cortada", QByteArray("EVOLUCION\r\nEvol")},
            {"basura", QByteArray("\x7F"
                                  "ELF\x02\x01\x01\0\0\0\r\n\xFF\xFE\x01\r\n\r\n\r\n\r\n",
                                  21)}};
        if (contenidos.contains(forma)) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(contenidos.value(forma)), contenidos.value(forma).size());
        }
        const sinpermisos::Lectura comoCualquiera;
        if (forma == "sinpermiso")
            QVERIFY(sinpermisos::quitar(ruta));

        mainwindow::Pendientes::proAPP_proRecuperacionCARGAR();
        QVERIFY(QFile::exists(foto));
        QCOMPARE(data::sesion().ZUVGLvPendientesPacientes,
                 legible && !automatica ? QStringList{"1234"} : QStringList());
        editor::APLwDocumentosPendientes v;
        auto *listado = ::control<ui::Rejilla>(v, "Listado");
        v.proDocumentos_proPUTarchivosEncontrado(automatica, "1234");
        QCOMPARE(listado->filas(), legible ? 1 : 0);
        v.proDocumentos_proPUTarchivosEncontrado(false, QString());
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        if (automatica) {
            auto *check = ::control<QLabel>(v, "Check1");
            QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
        }
        QCOMPARE(m_clinica->erroresMostrados(), QStringList());
        QCOMPARE(plataforma().dialogos, QStringList());
        QCOMPARE(plataforma().textos(), QStringList());
        QCOMPARE(listado->filas(), 1);
        QCOMPARE(listado->celda(1, 6), archivo);
        const QString nombre = legible ? "Paciente Ejemplo" : archivo;
        QCOMPARE(listado->celda(1, 3), nombre);
        QCOMPARE(listado->celda(1, 1),
                 legible ? QString("Evolución médica") : QString(editor::kDocumentoIlegible));
        listado->setFilaSeleccionada(1);
        const auto clic = [&v](const char *boton) {
            auto *b = ::control<ui::BotonPlano>(v, boton);
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        };
        if (!legible) {
            clic("BotonRecuperar");
            QCOMPARE(plataforma().textos().size(), 1);
            QVERIFY(plataforma().textos().first().startsWith(
                editor::textoRecuperadoIlegible(archivo, QString())));
            QVERIFY(entrada_programa::editoresVisibles().isEmpty());
            QVERIFY(v.isVisible());
            QCOMPARE(listado->filas(), 1);
            plataforma().mensajes.clear();
        }
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clic("BotonEliminar");
        QCOMPARE(plataforma().textos(),
                 QStringList{"¿Desea eliminar el documento recuperado de '" + nombre + "'"});
        QCOMPARE(listado->filas(), 0);
        QVERIFY(!QFileInfo::exists(ruta));
        QVERIFY(!QFileInfo::exists(foto));
        QCOMPARE(m_clinica->erroresMostrados(), QStringList());
    }

    // Two programs of one user never hold one copy. What a copy another
    // running program holds opens as an entry of its own, under a name of
    // its own, saying so; the copy, its picture and its name stay that
    // program's. Once that program is gone (killed), its hold is taken over
    // and the copy goes on under its name. A window holds its copies, taken
    // up or new, against other programs.
    void copiaDeOtroPrograma()
    {
        copiaConFoto("o.zuvkxdr", "o");
        const QByteArray texto = leer("o.zuvkxdr");
        const QByteArray imagen = leer("o-IMGS-01.zuvkxdrimg");
        {
            QProcess otro;
            otroProgramaCon(otro, "o");
            if (QTest::currentTestFailed())
                return;
            APLwDocumentos *propia = abrir(parametros("o.zuvkxdr"));
            QVERIFY(propia);
            QCOMPARE(plataforma().textos(),
                     QStringList{editor::textoEntradaPropia(
                         "o.zuvkxdr", editor::motivoEnOtroPrograma(otro.processId()))});
            QCOMPARE(propia->estado().ZUVDOCvImagenes.size(), 1);
            const QString suya = editor::RecuperacionEditor::instancia().base(propia);
            QVERIFY(!suya.isEmpty() && suya != "o");
            QCOMPARE(leer("o.zuvkxdr"), texto);
            QCOMPARE(leer("o-IMGS-01.zuvkxdrimg"), imagen);
            QCOMPARE(data::Recuperacion::textosDe(carpeta(), "o"), QStringList{"o.zuvkxdr"});
            plataforma().respuestas.enqueue(ui::Respuesta::No);
            QVERIFY(propia->close());
            QCOMPARE(leer("o.zuvkxdr"), texto);
            otro.kill();
            QVERIFY(otro.waitForFinished());
        }
        plataforma().mensajes.clear();
        APLwDocumentos *r = abrir(parametros("o.zuvkxdr"));
        QVERIFY(r);
        QCOMPARE(plataforma().textos(), QStringList());
        QCOMPARE(r->estado().ZUVDOCvImagenes.size(), 1);
        QCOMPARE(editor::RecuperacionEditor::instancia().base(r), QString("o"));
        const QByteArray ocupada =
            "OCUPADA " + QByteArray::number(QCoreApplication::applicationPid());
        QCOMPARE(otroProgramaIntenta("o"), ocupada);
        // A new entry's copies from its first one on.
        APLwDocumentos *n = abrir(parametros());
        QVERIFY(n);
        QVERIFY(n->proGeneral_Recuperar_Guardar(-1));
        QCOMPARE(otroProgramaIntenta(editor::RecuperacionEditor::instancia().base(n)), ocupada);
    }

    // "Eliminar" in the pending window never deletes a copy another running
    // program holds: it says so, and the copy, its pictures and its row stay;
    // once that program is gone the copy is deleted as ever. Pending or
    // automatic, in any letter case.
    void eliminarCopiaDeOtroPrograma_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<bool>("automatica");
        QTest::newRow("pendiente") << "e.zuvkxdr" << false;
        QTest::newRow("pendiente en mayúsculas") << "e.ZUVKXDR" << false;
        QTest::newRow("automática") << "e.zuvkxdrauto" << true;
    }
    void eliminarCopiaDeOtroPrograma()
    {
        QFETCH(QString, archivo);
        QFETCH(bool, automatica);
        copiaConFoto(archivo, "e");
        const QByteArray texto = leer(archivo);
        const QString pregunta = "¿Desea eliminar el documento recuperado de 'Paciente Ejemplo'";
        const auto eliminar = [&]() { return eliminarUnica(archivo, automatica); };
        {
            QProcess otro;
            otroProgramaCon(otro, "e");
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(eliminar(), 1);
            QCOMPARE(plataforma().textos(),
                     QStringList({pregunta, editor::textoCopiaEnOtroProgramaNoSeElimina(
                                                archivo, otro.processId())}));
            QCOMPARE(leer(archivo), texto);
            QVERIFY(QFile::exists(carpeta() + "e-IMGS-01.zuvkxdrimg"));
            otro.kill();
            QVERIFY(otro.waitForFinished());
        }
        plataforma().mensajes.clear();
        QCOMPARE(eliminar(), 0);
        QCOMPARE(plataforma().textos(), QStringList{pregunta});
        QCOMPARE(QDir(carpeta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // A take-up refused (something under the copy's lock's name, another
    // window of this program on it) is told over the pending window, which
    // stays open for another choice.
    void abrirRechazadoQuedaEnPendientes_data()
    {
        QTest::addColumn<QString>("caso");
        for (const char *caso : {"tubería", "carpeta", "otra ventana"})
            QTest::newRow(caso) << QString(caso);
    }
    void abrirRechazadoQuedaEnPendientes()
    {
        QFETCH(QString, caso);
        copiaConFoto("t.zuvkxdr", "t");
        const QByteArray candado =
            QFile::encodeName(carpeta() + "t" + data::Recuperacion::kBloqueo);
        QString archivo = "t.zuvkxdr";
        if (caso == "tubería") {
            QCOMPARE(::mkfifo(candado.constData(), 0600), 0);
        } else if (caso == "carpeta") {
            QVERIFY(QDir().mkdir(QFile::decodeName(candado)));
        } else {
            QVERIFY(tomarConClic(archivo));
            archivo = "t.zuvkxdrauto";
            plataforma().mensajes.clear();
        }
        auto v = pendientesCon(archivo, caso == "otra ventana");
        QVERIFY(v);
        const int antes = entrada_programa::editoresVisibles().size();
        clicComoPersona(::control<ui::BotonPlano>(*v, "BotonRecuperar"));
        QVERIFY(v->isVisible());
        QCOMPARE(entrada_programa::editoresVisibles().size(), antes);
        QCOMPARE(plataforma().mensajes.size(), 1);
        QCOMPARE(plataforma().mensajes.first().padre.data(), v.get());
        QVERIFY2(plataforma().textos().first().startsWith("El documento recuperado '" + archivo),
                 qPrintable(plataforma().textos().first()));
        QVERIFY(::control<ui::BotonPlano>(*v, "BotonRecuperar")->isEnabled());
        QCOMPARE(::control<ui::Rejilla>(*v, "Listado")->filas(), 1);
    }

    // An entry whose copies lie under two names (one of an earlier build, a
    // window whose lock another program took), each naming the entry: a row
    // each. While another program holds one name, the other's row opens as
    // an entry of its own and can be deleted; the held one is neither
    // deleted nor written. Once that program is gone, a window goes on under
    // the held name.
    void entradaEnDosBasesDeOtroPrograma()
    {
        const QString s = QChar(0xB6);
        const QString identidad = data::Recuperacion::nuevaIdentidad();
        const QString entrada = "[ENT]" + s + identidad + s;
        escribir("x.zuvkxdr", {"[DOC]" + s + "EVOLUCION", "texto" + s + "uno" + s, entrada});
        escribir("y.zuvkxdrauto", {"[DOC]" + s + "EVOLUCION", "texto" + s + "dos" + s, entrada});
        QFile vieja(carpeta() + "x.zuvkxdr");
        QVERIFY(vieja.open(QIODevice::ReadWrite));
        QVERIFY(vieja.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                  QFileDevice::FileModificationTime));
        vieja.close();
        const QByteArray uno = leer("x.zuvkxdr");
        {
            QProcess otro;
            otroProgramaCon(otro, "x");
            if (QTest::currentTestFailed())
                return;
            {
                auto v = pendientesCon("y.zuvkxdrauto", true);
                QVERIFY(v);
                QCOMPARE(::control<ui::Rejilla>(*v, "Listado")->filas(), 2);
                clicComoPersona(::control<ui::BotonPlano>(*v, "BotonRecuperar"));
            }
            QCOMPARE(plataforma().textos(),
                     QStringList{editor::textoEntradaPropia(
                         "y.zuvkxdrauto", editor::motivoEnOtroPrograma(otro.processId()))});
            const QList<APLwDocumentos *> abiertas = entrada_programa::editoresVisibles();
            QCOMPARE(abiertas.size(), 1);
            QCOMPARE(control<QLineEdit>(abiertas.first(), arreglo::TXT, 1)->text(), QString("dos"));
            QVERIFY(abiertas.first()->estado().identidadEntrada != identidad);
            plataforma().respuestas.enqueue(ui::Respuesta::No);
            QVERIFY(abiertas.first()->close());
            plataforma().mensajes.clear();
            for (const QString &archivo : {QString("x.zuvkxdr"), QString("y.zuvkxdrauto")}) {
                auto v = pendientesCon(archivo, true);
                QVERIFY(v);
                auto *listado = ::control<ui::Rejilla>(*v, "Listado");
                const int fila = listado->filaSeleccionada();
                QCOMPARE(listado->celda(fila, 4).endsWith(" (abierto en otro Clinara)"),
                         archivo == "x.zuvkxdr");
                plataforma().respuestas.enqueue(ui::Respuesta::Si);
                clicComoPersona(::control<ui::BotonPlano>(*v, "BotonEliminar"));
                QCOMPARE(listado->filas(), archivo == "x.zuvkxdr" ? 2 : 1);
            }
            QCOMPARE(plataforma().textos().at(1),
                     editor::textoCopiaEnOtroProgramaNoSeElimina("x.zuvkxdr", otro.processId()));
            QVERIFY(!QFile::exists(carpeta() + "y.zuvkxdrauto"));
            QCOMPARE(leer("x.zuvkxdr"), uno);
            otro.kill();
            QVERIFY(otro.waitForFinished());
        }
        plataforma().mensajes.clear();
        APLwDocumentos *r = tomarConClic("x.zuvkxdr");
        QVERIFY(r);
        QCOMPARE(plataforma().textos(), QStringList());
        QCOMPARE(control<QLineEdit>(r, arreglo::TXT, 1)->text(), QString("uno"));
        QCOMPARE(r->estado().identidadEntrada, identidad);
        const QByteArray ocupada =
            "OCUPADA " + QByteArray::number(QCoreApplication::applicationPid());
        QCOMPARE(otroProgramaIntenta("x"), ocupada);
    }

    // The pending-documents window listing every pending copy, shown, with
    // the row of `archivo` clicked; nullptr when it is not listed.
    std::unique_ptr<editor::APLwDocumentosPendientes> pendientesCon(const QString &archivo,
                                                                    bool automaticos = false)
    {
        auto v = std::make_unique<editor::APLwDocumentosPendientes>();
        v->proDocumentos_proPUTarchivosEncontrado(false, QString());
        v->show();
        if (!QTest::qWaitForWindowExposed(v.get()))
            return nullptr;
        if (automaticos)
            clicComoPersona(::control<QLabel>(*v, "Check1Texto"));
        auto *listado = ::control<ui::Rejilla>(*v, "Listado");
        for (int fila = 1; fila <= listado->filas(); ++fila)
            if (listado->celda(fila, 6) == archivo) {
                QTest::mouseClick(listado->viewport(), Qt::LeftButton, {},
                                  listado->visualItemRect(listado->item(fila - 1, 0)).center());
                return listado->filaSeleccionada() == fila ? std::move(v) : nullptr;
            }
        return nullptr;
    }

    // `archivo` taken up as the user does: its row in the pending window,
    // then "Abrir". The editor window it opened, or nullptr.
    APLwDocumentos *tomarConClic(const QString &archivo)
    {
        {
            auto v = pendientesCon(archivo);
            if (!v)
                return nullptr;
            clicComoPersona(::control<ui::BotonPlano>(*v, "BotonRecuperar"));
        }
        const QList<APLwDocumentos *> abiertos = entrada_programa::editoresVisibles();
        return abiertos.size() == 1 ? abiertos.first() : nullptr;
    }

    // `archivo` deleted as the user does: its row, "Eliminar", "Sí". The rows
    // left; -1 when it was not listed.
    int eliminarConClic(const QString &archivo)
    {
        auto v = pendientesCon(archivo);
        if (!v)
            return -1;
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clicComoPersona(::control<ui::BotonPlano>(*v, "BotonEliminar"));
        return ::control<ui::Rejilla>(*v, "Listado")->filas();
    }

    // A row for each button of the pending window that acts on a copy.
    static void filasAbrirEliminar()
    {
        QTest::addColumn<bool>("eliminar");
        QTest::newRow("Abrir") << false;
        QTest::newRow("Eliminar") << true;
    }

    // A lock as a program that was killed leaves it: its process number
    // in it, nobody holding it.
    void bloqueoDeProgramaMuerto(const QString &base)
    {
        QProcess otro;
        otroProgramaCon(otro, base);
        otro.kill();
        QVERIFY(otro.waitForFinished());
        QVERIFY(QFileInfo(carpeta() + base + data::Recuperacion::kBloqueo).isFile());
    }

    // Something that is no file under a copy's lock name (a pipe, a folder,
    // a link) is no lock, and no program can make one there: "Abrir" and
    // "Eliminar" in the pending window never open it (a pipe would hold the
    // program until another process wrote into it), and refuse the copy,
    // saying what stands there, since another program could have taken it
    // up the same way. The object and the copy stay as they are.
    void objetoBajoElBloqueo_data()
    {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<bool>("eliminar");
        for (const char *objeto : {"tubería", "carpeta", "enlace"})
            for (const bool eliminar : {false, true})
                QTest::addRow("%s, %s", objeto, eliminar ? "Eliminar" : "Abrir")
                    << QString(objeto) << eliminar;
    }
    void objetoBajoElBloqueo()
    {
        QFETCH(QString, objeto);
        QFETCH(bool, eliminar);
        copiaConFoto("t.zuvkxdr", "t");
        const QString nombre = carpeta() + "t" + data::Recuperacion::kBloqueo;
        const QByteArray ruta = QFile::encodeName(nombre);
        if (objeto == "tubería")
            QCOMPARE(::mkfifo(ruta.constData(), 0600), 0);
        else if (objeto == "carpeta")
            QVERIFY(QDir().mkdir(nombre));
        else
            QVERIFY(QFile::link(carpeta() + "t.zuvkxdr", nombre));
        // Whoever opens the pipe to read it is let go at once (the end it
        // waits for comes and goes), and counted.
        std::atomic<bool> parar{false};
        std::atomic<int> abiertas{0};
        std::thread vigia([&] {
            while (!parar && objeto == "tubería") {
                const int fd = ::open(ruta.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ++abiertas;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        auto detener = qScopeGuard([&] {
            parar = true;
            vigia.join();
        });
        APLwDocumentos *r = nullptr;
        int quedan = -1;
        if (eliminar)
            quedan = eliminarConClic("t.zuvkxdr");
        else
            r = tomarConClic("t.zuvkxdr");
        detener.dismiss();
        parar = true;
        vigia.join();
        QCOMPARE(abiertas.load(), 0);
        struct stat datos = {};
        QVERIFY(::lstat(ruta.constData(), &datos) == 0);
        QVERIFY(objeto == "tubería"   ? S_ISFIFO(datos.st_mode)
                : objeto == "carpeta" ? S_ISDIR(datos.st_mode)
                                      : S_ISLNK(datos.st_mode));
        QVERIFY(!r);
        if (eliminar)
            QCOMPARE(quedan, 1);
        // After the question "Eliminar" asks, the one refusal.
        const QStringList textos = plataforma().textos();
        QCOMPARE(textos.size(), eliminar ? 2 : 1);
        const QString rechazo = textos.last();
        QVERIFY2(rechazo.startsWith(QString("El documento recuperado 't.zuvkxdr' no se ") +
                                    (eliminar ? "elimina" : "abre")),
                 qPrintable(rechazo));
        QVERIFY2(rechazo.contains(nombre), qPrintable(rechazo));
        QCOMPARE(data::Recuperacion::textosDe(carpeta(), "t"), QStringList{"t.zuvkxdr"});
        QVERIFY(QFile::exists(carpeta() + "t-IMGS-01.zuvkxdrimg"));
    }

    // A window holds its copy's lock for as long as it lives: a lock removed
    // by hand (or put back by hand as an empty file) is made again at the
    // window's next tick, so another program that comes later finds the copy
    // held; when another program took the copy in between, the window's
    // copies go on under a base of their own and the other program's files
    // are left as they are.
    void bloqueoQuitadoAMano_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("quitado, otro programa llega después") << "quitado";
        QTest::newRow("cambiado por un archivo vacío") << "vacío";
        QTest::newRow("quitado, otro programa lo tomó antes") << "tomado";
    }
    void bloqueoQuitadoAMano()
    {
        QFETCH(QString, caso);
        copiaEnCadaTic();
        copiaConFoto("q.zuvkxdr", "q");
        APLwDocumentos *r = tomarConClic("q.zuvkxdr");
        QVERIFY(r);
        QCOMPARE(editor::RecuperacionEditor::instancia().base(r), QString("q"));
        const QString candado = carpeta() + "q" + data::Recuperacion::kBloqueo;
        QVERIFY(QFile::remove(candado));
        if (caso == "vacío") {
            QFile f(candado);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QByteArray ocupada =
            "OCUPADA " + QByteArray::number(QCoreApplication::applicationPid());
        if (caso != "tomado") {
            r->PanelResumenTiempo_Timer();
            QCOMPARE(otroProgramaIntenta("q"), ocupada);
            QCOMPARE(editor::RecuperacionEditor::instancia().base(r), QString("q"));
            return;
        }
        QProcess otro;
        otroProgramaCon(otro, "q");
        const QByteArray texto = leer("q.zuvkxdrauto");
        const QByteArray imagen = leer("q-IMGS-01.zuvkxdrimg");
        QVERIFY(!texto.isEmpty() && !imagen.isEmpty());
        control<QLineEdit>(r, arreglo::TXT, 1)->setText("después");
        r->PanelResumenTiempo_Timer();
        QCOMPARE(leer("q.zuvkxdrauto"), texto);
        QCOMPARE(leer("q-IMGS-01.zuvkxdrimg"), imagen);
        QCOMPARE(data::Recuperacion::textosDe(carpeta(), "q"), QStringList{"q.zuvkxdrauto"});
        const QString propia = editor::RecuperacionEditor::instancia().base(r);
        QVERIFY(!propia.isEmpty() && propia != "q");
        QVERIFY(data::Texto::decodificar(leer(propia + data::Recuperacion::kAutomatico))
                    .contains("después"));
        QCOMPARE(otroProgramaIntenta(propia), ocupada);
        otro.kill();
        QVERIFY(otro.waitForFinished());
    }

    // A window left open after its entry was kept as pending (the options
    // menu's "Guardar como pendiente", or a store that failed), or after that
    // keeping failed, is still the clinician's to type in: its clock goes on,
    // its lock removed by hand is made again at the next tick so another
    // program cannot take its copy, and its automatic copies keep what is
    // typed afterwards.
    void pendienteSigueBloqueada_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::addColumn<bool>("pendienteEscrita");
        QTest::newRow("Guardar como pendiente") << "menú" << true;
        QTest::newRow("Guardar como pendiente que no se pudo escribir") << "menú falla" << false;
        QTest::newRow("Guardar que falla y la deja pendiente") << "guardar falla" << true;
    }
    void pendienteSigueBloqueada()
    {
        QFETCH(QString, camino);
        QFETCH(bool, pendienteEscrita);
        copiaEnCadaTic();
        APLwDocumentos *w = abrir(parametros());
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *texto = control<QLineEdit>(w, arreglo::TXT, 1);
        QTest::keyClicks(texto, "antes");
        // A first automatic copy gives the entry its base.
        w->PanelResumenTiempo_Timer();
        const QString base = editor::RecuperacionEditor::instancia().base(w);
        QVERIFY(!base.isEmpty());
        if (camino == "menú falla")
            QVERIFY(QDir(carpeta()).mkdir(base + data::Recuperacion::kPendiente));
        if (camino == "guardar falla") {
            const auto otras = plataforma().alEjecutar;
            plataforma().alEjecutar = [otras](QDialog &d) {
                if (d.objectName() != "APLwDocumentosGuardar")
                    return otras ? otras(d) : int(QDialog::Rejected);
                d.findChild<QAbstractButton *>("BotonGuardar")->click();
                return d.result();
            };
            const auto volver = qScopeGuard([&] { plataforma().alEjecutar = otras; });
            // The structure has no data table: the store fails.
            clicComoPersona(::control<ui::BotonPlano>(*w, "BotonGuardar"));
        } else {
            clicComoPersona(::control<ui::BotonPlano>(*w, "BotonOpciones"));
            clicComoPersona(::control<ui::BotonPlano>(*w, "BotonOpcionesMenuBTN", 2));
        }
        QCOMPARE(QFileInfo(carpeta() + base + data::Recuperacion::kPendiente).isFile(),
                 pendienteEscrita);
        if (!pendienteEscrita)
            QCOMPARE(plataforma().textos(), QStringList{core::kNoSeGuardo});
        QVERIFY(w->isVisible());
        QVERIFY(texto->isEnabled() && !texto->isReadOnly());
        QCOMPARE(::control<ui::BotonPlano>(*w, "BotonGuardar")->text(), QString("Guardar"));
        auto *reloj = ::control<QTimer>(*w, "PanelResumenTiempo");
        QVERIFY(reloj->isActive());

        // The clinician goes on typing; meanwhile a hand removes the lock.
        QTest::keyClicks(texto, " luego");
        const QString candado = carpeta() + base + data::Recuperacion::kBloqueo;
        QVERIFY(QFile::remove(candado));
        // The window's own clock, quickened, brings the ticks.
        reloj->setInterval(1);
        QTRY_VERIFY(QFileInfo(candado).isFile());
        // Once kept as pending, the window's one file is the pending one.
        const QString suya = base + (pendienteEscrita ? data::Recuperacion::kPendiente
                                                      : data::Recuperacion::kAutomatico);
        QTRY_VERIFY(data::Texto::decodificar(leer(suya)).contains("antes luego"));
        if (pendienteEscrita)
            QCOMPARE(data::Recuperacion::textosDe(carpeta(), base), QStringList{suya});
        reloj->stop();
        QCOMPARE(otroProgramaIntenta(base),
                 "OCUPADA " + QByteArray::number(QCoreApplication::applicationPid()));
        QCOMPARE(editor::RecuperacionEditor::instancia().base(w), base);
    }

    // A copy taken up while no lock could be made (the disk full, the folder
    // not writable) is held once it can be: the window's next tick makes the
    // lock, and another program then finds the copy held.
    void bloqueoQueNoSePudoHacer_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("disco lleno") << "lleno";
        QTest::newRow("carpeta sin permiso de escribir") << "sin permiso";
    }
    void bloqueoQueNoSePudoHacer()
    {
        QFETCH(QString, caso);
        copiaConFoto("n.zuvkxdr", "n");
        APLwDocumentos *r = nullptr;
        {
            std::unique_ptr<DiscoLleno> lleno;
            std::unique_ptr<sinpermisos::Lectura> comoCualquiera;
            if (caso == "lleno") {
                lleno = std::make_unique<DiscoLleno>();
                QVERIFY(lleno->activo());
            } else {
                comoCualquiera = std::make_unique<sinpermisos::Lectura>();
                QVERIFY(QFile::setPermissions(carpeta(), QFile::ReadOwner | QFile::ExeOwner));
            }
            r = tomarConClic("n.zuvkxdr");
            QFile::setPermissions(carpeta(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QVERIFY(r);
        QCOMPARE(r->estado().ZUVDOCvImagenes.size(), 1);
        r->PanelResumenTiempo_Timer();
        QCOMPARE(otroProgramaIntenta(editor::RecuperacionEditor::instancia().base(r)),
                 "OCUPADA " + QByteArray::number(QCoreApplication::applicationPid()));
    }

    // A lock left by a program that is gone is taken over, also when it was
    // made read-only: the copy is taken up or deleted, never refused in the
    // name of a process that no longer runs.
    void bloqueoViejoDeSoloLectura_data() { filasAbrirEliminar(); }
    void bloqueoViejoDeSoloLectura()
    {
        QFETCH(bool, eliminar);
        copiaConFoto("v.zuvkxdr", "v");
        bloqueoDeProgramaMuerto("v");
        const QString candado = carpeta() + "v" + data::Recuperacion::kBloqueo;
        QVERIFY(QFile::setPermissions(candado, QFile::ReadOwner | QFile::ReadGroup));
        // As an ordinary account: root would write the file whatever its mode.
        const sinpermisos::Lectura comoCualquiera;
        if (eliminar) {
            QCOMPARE(eliminarConClic("v.zuvkxdr"), 0);
            QCOMPARE(plataforma().textos(),
                     QStringList{"¿Desea eliminar el documento recuperado de 'Paciente Ejemplo'"});
            QCOMPARE(data::Recuperacion::textosDe(carpeta(), "v"), QStringList());
            return;
        }
        APLwDocumentos *r = tomarConClic("v.zuvkxdr");
        QVERIFY(r);
        QCOMPARE(plataforma().textos(), QStringList());
        QCOMPARE(editor::RecuperacionEditor::instancia().base(r), QString("v"));
        QCOMPARE(otroProgramaIntenta("v"),
                 "OCUPADA " + QByteArray::number(QCoreApplication::applicationPid()));
    }

    // A folder or a link under a lock's name is no program's hold, and none
    // can be made there: the copy is neither taken up nor deleted (another
    // program could have it the same way), the user is told what stands
    // there, and it is left as it is.
    void bloqueoQueNoLoEs_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<bool>("eliminar"); // "Eliminar" in the pending window, else a take-up
        for (const char *clase : {"carpeta", "enlace roto", "enlace a una carpeta"}) {
            QTest::addRow("%s, tomar", clase) << clase << false;
            QTest::addRow("%s, eliminar", clase) << clase << true;
        }
    }
    void bloqueoQueNoLoEs()
    {
        QFETCH(QString, clase);
        QFETCH(bool, eliminar);
        copiaConFoto("f.zuvkxdr", "f");
        const QString bloqueo = carpeta() + "f.zuvkxdrbloqueo";
        if (clase == "carpeta")
            QVERIFY(QDir(carpeta()).mkdir("f.zuvkxdrbloqueo"));
        else
            QVERIFY(QFile::link(m_raiz.path() + (clase == "enlace roto" ? "/nada" : ""), bloqueo));
        QString rechazo;
        if (eliminar) {
            QCOMPARE(eliminarUnica("f.zuvkxdr", false), 1);
            QCOMPARE(plataforma().textos().value(0),
                     QString("¿Desea eliminar el documento recuperado de 'Paciente Ejemplo'"));
            QCOMPARE(plataforma().textos().size(), 2);
            rechazo = plataforma().textos().value(1);
        } else {
            abrir(parametros("f.zuvkxdr"));
            QVERIFY(entrada_programa::editoresVisibles().isEmpty());
            QCOMPARE(plataforma().textos().size(), 1);
            rechazo = plataforma().textos().value(0);
        }
        QVERIFY2(rechazo.startsWith(QString("El documento recuperado 'f.zuvkxdr' no se ") +
                                    (eliminar ? "elimina" : "abre")),
                 qPrintable(rechazo));
        QCOMPARE(data::Recuperacion::textosDe(carpeta(), "f"), QStringList{"f.zuvkxdr"});
        QVERIFY(QFile::exists(carpeta() + "f-IMGS-01.zuvkxdrimg"));
        QCOMPARE(QFileInfo(bloqueo).isSymLink(), clase != "carpeta");
        QVERIFY(clase != "carpeta" || QFileInfo(bloqueo).isDir());
    }

    void abrirToma()
    {
        const QString s = QChar(0xB6);
        escribir("a.zuvkxdr", {"[DOC]" + s + "EVOLUCION", "texto" + s + "hola" + s});
        data::sesion().ZUVGLvPendientesPacientes = {"1234"};
        editor::APLwDocumentosPendientes v;
        v.proDocumentos_proPUTarchivosEncontrado(false, QString());
        ::control<ui::Rejilla>(v, "Listado")->setFilaSeleccionada(1);
        v.BotonRecuperar_Click();
        QVERIFY(!v.isVisible());
        QCOMPARE(entrada_programa::editoresVisibles().size(), 1);
        APLwDocumentos *r = entrada_programa::editoresVisibles().first();
        QCOMPARE(control<QLineEdit>(r, arreglo::TXT, 1)->text(), QString("hola"));
        QVERIFY(data::sesion().ZUVGLvPendientesPacientes.isEmpty());
        QCOMPARE(data::sesion().refrescoPendiente(), 40);
    }

    // ---- through the main window -------------------------------------------

    // An entry whose store fails is counted on the patient's side bar; the
    // main menu's recover item lists it, and "Abrir" takes it up again.
    void desdeLaVentanaPrincipal()
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvPlantillasMenu = "Evolución médica¶EVOLUCION¶";
        s.ZUVGLvPermisoPacientesAcceso = true;
        const auto otras = plataforma().alEjecutar;
        int listadas = -1;
        plataforma().alEjecutar = [&](QDialog &d) {
            if (d.objectName() == "APLwDocumentosGuardar") {
                d.findChild<QAbstractButton *>("BotonGuardar")->click();
                return d.result();
            }
            if (auto *v = qobject_cast<editor::APLwDocumentosPendientes *>(&d)) {
                listadas = ::control<ui::Rejilla>(*v, "Listado")->filas();
                ::control<ui::Rejilla>(*v, "Listado")->setFilaSeleccionada(1);
                ::control<ui::BotonPlano>(*v, "BotonRecuperar")->click();
                return int(QDialog::Rejected);
            }
            return otras ? otras(d) : int(QDialog::Rejected);
        };
        const auto volver = qScopeGuard([&] { plataforma().alEjecutar = otras; });
        mainwindow::APLwAPP principal;
        QVERIFY(principal.proIniciar_Interfaz());
        principal.show();
        principal.componentes()->paciente()->proAPP_proPacienteABRIR("1234", "Paciente Ejemplo");
        principal.componentes()->barraLateral()->proAgregarClick();
        auto *item = principal.findChild<QPushButton *>("FormMenuDOCS_Item(0)");
        QVERIFY(item);
        item->click();
        QCOMPARE(entrada_programa::editoresVisibles().size(), 1);
        APLwDocumentos *w = entrada_programa::editoresVisibles().first();
        QTest::keyClicks(control<QLineEdit>(w, arreglo::TXT, 1), "Dolor");
        // The structure has no data table: the store fails.
        QVERIFY(!w->proFormDatos_Guardar());
        QCOMPARE(archivos(data::Recuperacion::kPendiente).size(), 1);
        principal.Form_Activate();
        QCOMPARE(principal.findChild<QLabel *>("ModuloPACBarraL_LBL(4)")->text(),
                 QString("Se encontró un documento"));
        QVERIFY(w->close());
        QTRY_VERIFY(entrada_programa::editoresVisibles().isEmpty());

        auto *recuperar = principal.findChild<QAbstractButton *>("FormMenuBTN_DocumentosRecuperar");
        QVERIFY(recuperar);
        recuperar->click();
        QCOMPARE(listadas, 1);
        QCOMPARE(entrada_programa::editoresVisibles().size(), 1);
        APLwDocumentos *r = entrada_programa::editoresVisibles().first();
        QCOMPARE(control<QLineEdit>(r, arreglo::TXT, 1)->text(), QString("Dolor"));
        QVERIFY(r->estado().ZUVDOCvFormDatosCambios);
        principal.Form_Activate();
        QCOMPARE(principal.findChild<QLabel *>("ModuloPACBarraL_LBL(4)")->text(),
                 QString("Ninguno"));
    }
};

QTEST_MAIN(TstRecuperacion)
#include "tst_recuperacion.moc"
