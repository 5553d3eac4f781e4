<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Countdown</name>
    <message>
        <source>Аварийный останов по таймеру</source>
        <translation>Emergency stop by timer</translation>
    </message>
</context>
<context>
    <name>DataLogReader</name>
    <message>
        <source>%1: не удаётся открыть: %2</source>
        <translation>%1: cannot open: %2</translation>
    </message>
    <message>
        <source>%1: не журнал данных: он не начинается строкой начала записи (&quot;Start: &quot; и дата)</source>
        <translation>%1: not a data log: it does not begin with a start line (&quot;Start: &quot; and the date)</translation>
    </message>
    <message>
        <source>%1: ошибка чтения: %2</source>
        <translation>%1: read error: %2</translation>
    </message>
    <message>
        <source>%1: не журнал данных: в нём двоичные данные</source>
        <translation>%1: not a data log: it holds binary data</translation>
    </message>
    <message>
        <source>%1: чтение прервано</source>
        <translation>%1: reading was cancelled</translation>
    </message>
</context>
<context>
    <name>file_io</name>
    <message>
        <source>не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source> [демо]</source>
        <translation> [demo]</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Открыт лог файл %1: он будет закрыт.
</source>
        <translation>The log file %1 is open: it will be closed.
</translation>
    </message>
    <message>
        <source>Идёт обратный отсчёт: после выхода он не остановит контроллер.
</source>
        <translation>A countdown is running: after the exit it will not stop the unit.
</translation>
    </message>
    <message>
        <source>Выйти из программы?</source>
        <translation>Exit the program?</translation>
    </message>
    <message>
        <source>Сбросить %1 отсчётов?</source>
        <translation>Reset %1 samples?</translation>
    </message>
</context>
<context>
    <name>MonitorCycle</name>
    <message>
        <source>Ошибка связи с контроллером</source>
        <translation>No link to the controller</translation>
    </message>
</context>
<context>
    <name>ReportSaver</name>
    <message>
        <source>Отчёт о прогоне</source>
        <translation>Run report</translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>Страницы HTML (*.html *.htm)</source>
        <translation>HTML pages (*.html *.htm)</translation>
    </message>
    <message>
        <source>Отчёт_%1.pdf</source>
        <translation>Report_%1.pdf</translation>
    </message>
    <message>
        <source>Ошибка при записи файла %1
%2</source>
        <translation>Error writing the file %1
%2</translation>
    </message>
</context>
<context>
    <name>Rs232Port</name>
    <message>
        <source>полтора стоповых бита здесь не поддерживаются</source>
        <translation>one and a half stop bits are not supported here</translation>
    </message>
    <message>
        <source>%1: нет такого устройства</source>
        <translation>%1: no such device</translation>
    </message>
    <message>
        <source>%1: нет доступа: устройство принадлежит группе %2; вступите в неё (sudo usermod -aG %2 $USER) и войдите в систему заново</source>
        <translation>%1: permission denied: it belongs to the group %2; join it (sudo usermod -aG %2 $USER) and log in again</translation>
    </message>
    <message>
        <source>%1: устройство занято другой программой</source>
        <translation>%1: in use by another program</translation>
    </message>
    <message>
        <source>%1: не последовательный порт</source>
        <translation>%1: not a serial device</translation>
    </message>
    <message>
        <source>нет скорости линии %1</source>
        <translation>no line speed %1</translation>
    </message>
    <message>
        <source>устройство оставило %1</source>
        <translation>the device kept %1</translation>
    </message>
    <message>
        <source>%1: драйвер не принял сохранённые настройки линии (%2): %3</source>
        <translation>%1: the driver refused the stored line settings (%2): %3</translation>
    </message>
    <message>
        <source>%1: блок не отвечает</source>
        <translation>%1: the unit does not answer</translation>
    </message>
    <message>
        <source>%1: ответ блока оборвался</source>
        <translation>%1: the unit&apos;s reply broke off</translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message>
        <source>Журнал данных</source>
        <translation>Data log</translation>
    </message>
    <message>
        <source>Запись</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Начало</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Окончание</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>без строки окончания записи</source>
        <translation>no stop line</translation>
    </message>
    <message>
        <source>Длительность</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Отсчётов</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>Эталон</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Отчёт о прогоне</source>
        <translation>Run report</translation>
    </message>
    <message>
        <source>В записи меньше двух отсчётов: графика нет.</source>
        <translation>The run has fewer than two samples: no graph.</translation>
    </message>
    <message>
        <source>График прогона</source>
        <translation>Graph of the run</translation>
    </message>
    <message>
        <source>Отметки (отборы)</source>
        <translation>Marks (cuts)</translation>
    </message>
    <message>
        <source>Отметок в прогоне нет.</source>
        <translation>The run has no marks.</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>От начала</source>
        <translation>From start</translation>
    </message>
    <message>
        <source>Фракция</source>
        <translation>Fraction</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Фракция — время от отметки до следующей, у последней — до конца записи.</source>
        <translation>Fraction: the time from a mark to the next one; for the last mark, to the end of the run.</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Первое</source>
        <translation>First</translation>
    </message>
    <message>
        <source>Последнее</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Минимум</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>когда</source>
        <translation>when</translation>
    </message>
    <message>
        <source>Максимум</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Среднее</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>«Когда» — время от начала прогона.</source>
        <translation>“When”: the time from the start of the run.</translation>
    </message>
    <message>
        <source>температура колонны не записана</source>
        <translation>the column temperature was not logged</translation>
    </message>
    <message>
        <source>температура колонны (%1) не установилась</source>
        <translation>the column temperature (%1) never settled</translation>
    </message>
    <message>
        <source>%1 до установления температуры колонны (%2)</source>
        <translation>%1 until the column temperature (%2) settled</translation>
    </message>
    <message>
        <source>Разогрев</source>
        <translation>Heat-up</translation>
    </message>
    <message>
        <source>Время от начала, когда скорость изменения температуры колонны впервые держится ниже 0,1 °C/мин целую минуту (после подъёма на 5 °C).</source>
        <translation>The time from the start at which the column temperature first changes by less than 0.1 °C/min for a whole minute (after rising by 5 °C).</translation>
    </message>
    <message>
        <source>Сброс данных</source>
        <translation>History reset</translation>
    </message>
    <message>
        <source>Пропуск</source>
        <translation>Gap</translation>
    </message>
    <message>
        <source>Сбросы данных и пропуски</source>
        <translation>History resets and gaps</translation>
    </message>
    <message>
        <source>Нет.</source>
        <translation>None.</translation>
    </message>
    <message>
        <source>Что</source>
        <translation>What</translation>
    </message>
    <message>
        <source>Комментарии</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Заполняется вручную</source>
        <translation>To fill in by hand</translation>
    </message>
    <message>
        <source>Объём загрузки, л</source>
        <translation>Charge volume, l</translation>
    </message>
    <message>
        <source>Крепость загрузки, % об.</source>
        <translation>Charge strength, % vol.</translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Подпись</source>
        <translation>Signature</translation>
    </message>
</context>
<context>
    <name>SeasonTable</name>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Запись</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Начало</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Длительность</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Отсчётов</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>Отметки</source>
        <translation>Marks</translation>
    </message>
    <message>
        <source>Фракции</source>
        <translation>Fractions</translation>
    </message>
    <message>
        <source>Макс. %1</source>
        <translation>Max. %1</translation>
    </message>
    <message>
        <source>Строка окончания</source>
        <translation>Stop line</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Не прочитаны</source>
        <translation>Not read</translation>
    </message>
    <message>
        <source>Не прочитан</source>
        <translation>Not read</translation>
    </message>
    <message>
        <source>Прогоны в %1</source>
        <translation>Runs in %1</translation>
    </message>
</context>
<context>
    <name>SettingsCommands</name>
    <message>
        <source>Нет в реестре</source>
        <translation>Not in the settings</translation>
    </message>
    <message>
        <source>Размер данных не соответствует нужному</source>
        <translation>The data size is not the expected one</translation>
    </message>
    <message>
        <source>Ошибка при записи файла</source>
        <translation>Error writing the file</translation>
    </message>
    <message>
        <source>Ошибка при чтении файла</source>
        <translation>Error reading the file</translation>
    </message>
</context>
<context>
    <name>ColumnsPage</name>
    <message>
        <source>Название колонки</source>
        <translation>Column name</translation>
    </message>
    <message>
        <source>Выводимый параметр</source>
        <translation>Parameter shown</translation>
    </message>
    <message>
        <source>Ширина кол</source>
        <translation>Col. width</translation>
    </message>
    <message>
        <source>Рекомендуемый формат</source>
        <translation>Recommended format</translation>
    </message>
    <message>
        <source>Показывать
колонку</source>
        <translation>Show
column</translation>
    </message>
    <message>
        <source>Запомнить</source>
        <translation>Remember</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Колонки</source>
        <translation>Columns</translation>
    </message>
</context>
<context>
    <name>ColumnsPageLogic</name>
    <message>
        <source>Новое название кол.</source>
        <translation>New column name</translation>
    </message>
    <message>
        <source>Формат вывода</source>
        <translation>Output format</translation>
    </message>
</context>
<context>
    <name>CommentsDialog</name>
    <message>
        <source>Открыть файл комментариев</source>
        <translation>Open the comments file</translation>
    </message>
    <message>
        <source>Закрыть файл комментариев</source>
        <translation>Close the comments file</translation>
    </message>
    <message>
        <source>В буфере не сохраненный текст.
Вы уверены, что хотите закрыть файл?</source>
        <translation>The buffer holds text that has not been saved.
Are you sure you want to close the file?</translation>
    </message>
    <message>
        <source>В буфере не сохраненный текст.
Вы уверены, что хотите закрыть диалог?</source>
        <translation>The buffer holds text that has not been saved.
Are you sure you want to close the dialog?</translation>
    </message>
    <message>
        <source>Комментарий</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Окно ввода комментария</source>
        <translation>Comment entry</translation>
    </message>
    <message>
        <source>Вставить Сист.Время</source>
        <translation>Insert system time</translation>
    </message>
    <message>
        <source>Вставить Тек.Время</source>
        <translation>Insert running time</translation>
    </message>
    <message>
        <source>Добавить в файл</source>
        <translation>Add to file</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Файл комментариев</source>
        <translation>Comments file</translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Все файлы (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
</context>
<context>
    <name>MonitoringPage</name>
    <message>
        <source>Число повторов при ошибке связи</source>
        <translation>Retries after a link error</translation>
    </message>
    <message>
        <source>Пауза между попытками связи (сек)</source>
        <translation>Pause between link attempts (s)</translation>
    </message>
    <message>
        <source>Период мониторинга (сек)</source>
        <translation>Monitoring period (s)</translation>
    </message>
    <message>
        <source>Запомнить</source>
        <translation>Remember</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Общие параметры</source>
        <translation>General</translation>
    </message>
</context>
<context>
    <name>ControlForm</name>
    <message>
        <source>Открыть лог файл</source>
        <translation>Open log file</translation>
    </message>
    <message>
        <source>Закрыть лог файл</source>
        <translation>Close log file</translation>
    </message>
    <message>
        <source>Управление</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>Режим бака</source>
        <translation>Tank mode</translation>
    </message>
    <message>
        <source>Режим клапана</source>
        <translation>Valve mode</translation>
    </message>
    <message>
        <source>Предельные параметры и реакции</source>
        <translation>Limits and reactions</translation>
    </message>
    <message>
        <source>Сост.</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Сиг</source>
        <translation>Sig</translation>
    </message>
    <message>
        <source>Ав</source>
        <translation>Alm</translation>
    </message>
    <message>
        <source>Лог. сигналы</source>
        <translation>Logic inputs</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Связь с блоком</source>
        <translation>Link to the unit</translation>
    </message>
    <message>
        <source>Мониторинг</source>
        <translation>Monitoring</translation>
    </message>
    <message>
        <source>Записать в блок</source>
        <translation>Write to unit</translation>
    </message>
    <message>
        <source>Вывод в лог</source>
        <translation>Write to log</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>UnitPage</name>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Записать в блок</source>
        <translation>Write to unit</translation>
    </message>
    <message>
        <source>Записать в ПЗУ блока</source>
        <translation>Write to unit EEPROM</translation>
    </message>
    <message>
        <source>Прочитать из блока</source>
        <translation>Read from unit</translation>
    </message>
</context>
<context>
    <name>UnitSheet</name>
    <message>
        <source>Установки контроллера</source>
        <translation>Controller settings</translation>
    </message>
</context>
<context>
    <name>CountdownController</name>
    <message>
        <source>Блок не подтвердил аварийный останов по таймеру.
Команда останова повторяется каждую секунду до подтверждения блоком или до &quot;Стоп&quot; в &quot;Установки таймера&quot;.</source>
        <translation>The unit did not confirm the emergency stop by timer.
The stop command is repeated every second until the unit confirms it or until &quot;Stop&quot; in &quot;Timer settings&quot;.</translation>
    </message>
    <message>
        <source>Останов по таймеру не подтвержден блоком: повтор %1</source>
        <translation>Stop by timer not confirmed by the unit: retry %1</translation>
    </message>
    <message>
        <source>Останов по таймеру подтвержден блоком</source>
        <translation>Stop by timer confirmed by the unit</translation>
    </message>
    <message>
        <source>Повтор останова по таймеру прекращен: блок его не подтвердил</source>
        <translation>Stop by timer no longer repeated: the unit did not confirm it</translation>
    </message>
    <message>
        <source>Блок подтвердил аварийный останов по таймеру.</source>
        <translation>The unit acknowledged the emergency stop by the timer.</translation>
    </message>
</context>
<context>
    <name>CountdownDialog</name>
    <message>
        <source>Установки таймера</source>
        <translation>Timer settings</translation>
    </message>
    <message>
        <source>Установка времени</source>
        <translation>Time setting</translation>
    </message>
    <message>
        <source>Часы</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>Минуты</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Секунды</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>Пуск</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Осталось</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Аварийный останов по таймеру</source>
        <translation>Emergency stop by timer</translation>
    </message>
</context>
<context>
    <name>DisplayPage</name>
    <message>
        <source>Дисплей</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Выберите окна котрые будут поочередно выводится на индикатор контроллера</source>
        <translation>Choose the windows the controller&apos;s display shows in turn</translation>
    </message>
    <message>
        <source>Окна индикации</source>
        <translation>Display windows</translation>
    </message>
    <message>
        <source>Окно пользователя</source>
        <translation>User window</translation>
    </message>
    <message>
        <source>Подсветка (%)</source>
        <translation>Backlight (%)</translation>
    </message>
    <message>
        <source>Контраст (%)</source>
        <translation>Contrast (%)</translation>
    </message>
</context>
<context>
    <name>DisplayPageLogic</name>
    <message>
        <source>1. АЦП</source>
        <translation>1. ADC</translation>
    </message>
    <message>
        <source>2. Термометры</source>
        <translation>2. Thermometers</translation>
    </message>
    <message>
        <source>3. ШИМ</source>
        <translation>3. PWM</translation>
    </message>
    <message>
        <source>4. ПИД бака</source>
        <translation>4. Tank PID</translation>
    </message>
    <message>
        <source>5. ПИД клапана</source>
        <translation>5. Valve PID</translation>
    </message>
    <message>
        <source>6. Резерв</source>
        <translation>6. Reserve</translation>
    </message>
    <message>
        <source>7. Сост. Системы</source>
        <translation>7. System state</translation>
    </message>
    <message>
        <source>8. Окно Польз.</source>
        <translation>8. User window</translation>
    </message>
    <message>
        <source>Пар.1(ЛВ)</source>
        <translation>Par.1 (UL)</translation>
    </message>
    <message>
        <source>Пар.2(ПВ)</source>
        <translation>Par.2 (UR)</translation>
    </message>
    <message>
        <source>Пар.3(ЛН)</source>
        <translation>Par.3 (LL)</translation>
    </message>
    <message>
        <source>Пар.4(ПН)</source>
        <translation>Par.4 (LR)</translation>
    </message>
</context>
<context>
    <name>GraphLegend</name>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>%1, запуск %2</source>
        <translation>%1, started %2</translation>
    </message>
    <message>
        <source>Эталон: %1</source>
        <translation>Reference: %1</translation>
    </message>
    <message>
        <source>, сдвиг %1 с</source>
        <translation>, shifted %1 s</translation>
    </message>
    <message>
        <source>Отметки: %1</source>
        <translation>Marks: %1</translation>
    </message>
</context>
<context>
    <name>GraphMouse</name>
    <message>
        <source>Сохранить изображение</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>Изображения PNG (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Все файлы (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>Сохранить изображение…</source>
        <translation>Save image…</translation>
    </message>
    <message>
        <source>Ошибка при записи файла %1
%2</source>
        <translation>Error writing the file %1
%2</translation>
    </message>
</context>
<context>
    <name>GraphReadout</name>
    <message>
        <source>%1 с (%2)</source>
        <translation>%1 s (%2)</translation>
    </message>
    <message>
        <source>  эталон %1</source>
        <translation>  reference %1</translation>
    </message>
    <message>
        <source>  эталон %1 (%2)</source>
        <translation>  reference %1 (%2)</translation>
    </message>
</context>
<context>
    <name>GraphReadoutTip</name>
    <message>
        <source>Значения под указателем</source>
        <translation>Values under the pointer</translation>
    </message>
</context>
<context>
    <name>GraphSelector</name>
    <message>
        <source>Выбор текущего графика</source>
        <translation>Choose the current graph</translation>
    </message>
</context>
<context>
    <name>GraphsPage</name>
    <message>
        <source>Сетка</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>ВыбрМ</source>
        <translation>SelMk</translation>
    </message>
    <message>
        <source>НеВыбМ</source>
        <translation>UnselMk</translation>
    </message>
    <message>
        <source>Рез.</source>
        <translation>Res.</translation>
    </message>
    <message>
        <source>Максимальное значение
времени (Xmax)</source>
        <translation>Maximum time
value (Xmax)</translation>
    </message>
    <message>
        <source>Максимальное
значение (Ymax)</source>
        <translation>Maximum
value (Ymax)</translation>
    </message>
    <message>
        <source>Минимальное
значение (Ymin)</source>
        <translation>Minimum
value (Ymin)</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Запомнить</source>
        <translation>Remember</translation>
    </message>
    <message>
        <source>Номер графика</source>
        <translation>Graph number</translation>
    </message>
    <message>
        <source>Выводить график</source>
        <translation>Show graph</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Цвета</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Грф. %1</source>
        <translation>Grf. %1</translation>
    </message>
    <message>
        <source>Графики</source>
        <translation>Graphs</translation>
    </message>
</context>
<context>
    <name>GraphsPageLogic</name>
    <message>
        <source>Название графика</source>
        <translation>Graph name</translation>
    </message>
    <message>
        <source>Поле «Xmax»: длина оси времени должна быть не меньше 1 отсчёта.</source>
        <translation>Field &quot;Xmax&quot;: the time axis must be at least 1 sample long.</translation>
    </message>
    <message>
        <source>Поле «Ymax»: значение должно быть больше, чем Ymin (%1).</source>
        <translation>Field &quot;Ymax&quot;: the value must be greater than Ymin (%1).</translation>
    </message>
</context>
<context>
    <name>JobProgressDialog</name>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
</context>
<context>
    <name>LimitRow</name>
    <message>
        <source>Сиг</source>
        <translation>Sig</translation>
    </message>
    <message>
        <source>Ав</source>
        <translation>Alm</translation>
    </message>
    <message>
        <source> Сиг</source>
        <translation> Sig</translation>
    </message>
    <message>
        <source> Ав</source>
        <translation> Alm</translation>
    </message>
    <message>
        <source>ТдМакс</source>
        <translation>TdMax</translation>
    </message>
    <message>
        <source>ТкМакс</source>
        <translation>TcMax</translation>
    </message>
    <message>
        <source>ТбМакс</source>
        <translation>TtMax</translation>
    </message>
    <message>
        <source>ТрМакс</source>
        <translation>TrMax</translation>
    </message>
    <message>
        <source>ДбМакс</source>
        <translation>PtMax</translation>
    </message>
    <message>
        <source>А4Макс</source>
        <translation>A4Max</translation>
    </message>
</context>
<context>
    <name>LimitsPage</name>
    <message>
        <source>Пределы и Останов</source>
        <translation>Limits and Stop</translation>
    </message>
    <message>
        <source>Инверсии превышения пределов</source>
        <translation>Inverted limits</translation>
    </message>
    <message>
        <source>Разрешение останова по аварии</source>
        <translation>Allow a stop on alarm</translation>
    </message>
    <message>
        <source>Связь с компьютером</source>
        <translation>Link to the computer</translation>
    </message>
    <message>
        <source>Разрешение останова при потере связи с компьютером</source>
        <translation>Allow a stop when the link to the computer is lost</translation>
    </message>
    <message>
        <source>Максим. время отсутствия связи (сек)</source>
        <translation>Longest time without a link (s)</translation>
    </message>
</context>
<context>
    <name>LimitsPageLogic</name>
    <message>
        <source>Инверсия превышения Тбак</source>
        <translation>Invert the Тбак limit</translation>
    </message>
    <message>
        <source>Инверсия превышения Тдеф</source>
        <translation>Invert the Тдеф limit</translation>
    </message>
    <message>
        <source>Инверсия превышения Ткол</source>
        <translation>Invert the Ткол limit</translation>
    </message>
    <message>
        <source>Инверсия превышения Трез</source>
        <translation>Invert the Трез limit</translation>
    </message>
    <message>
        <source>Инверсия превышения Дбак</source>
        <translation>Invert the Дбак limit</translation>
    </message>
    <message>
        <source>Инверсия превышения АЦП3</source>
        <translation>Invert the АЦП3 limit</translation>
    </message>
    <message>
        <source>Ошибка записи в блок 1</source>
        <translation>Error writing block 1 to the unit</translation>
    </message>
    <message>
        <source>Ошибка записи в блок 2</source>
        <translation>Error writing block 2 to the unit</translation>
    </message>
    <message>
        <source>Ошибка чтения из блока 1</source>
        <translation>Error reading block 1 from the unit</translation>
    </message>
    <message>
        <source>Ошибка чтения из блока 2</source>
        <translation>Error reading block 2 from the unit</translation>
    </message>
    <message>
        <source>Ошибка чтения из блока 3</source>
        <translation>Error reading block 3 from the unit</translation>
    </message>
</context>
<context>
    <name>LogControls</name>
    <message>
        <source>Заменить</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Дописать</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Файл %1 уже есть. Заменить его?</source>
        <translation>The file %1 is there already. Replace it?</translation>
    </message>
    <message>
        <source>Файл %1 уже есть. Заменить его или дописать к нему новый запуск?</source>
        <translation>The file %1 is there already. Replace it, or add a new run to it?</translation>
    </message>
    <message>
        <source>Файл данных</source>
        <translation>Data file</translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Все файлы (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
</context>
<context>
    <name>LogFilePage</name>
    <message>
        <source>Выберите имена параметров для вывода в лог файл</source>
        <translation>Choose the parameters to write to the log file</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Запомнить</source>
        <translation>Remember</translation>
    </message>
    <message>
        <source>ЛогФайл</source>
        <translation>Log file</translation>
    </message>
</context>
<context>
    <name>LogInputsPage</name>
    <message>
        <source>ЛогВходы</source>
        <translation>Logic inputs</translation>
    </message>
    <message>
        <source>Выберите логические входы, используемые как аварийные сигналы. Задайте инверсии, если нужно</source>
        <translation>Choose the logic inputs used as alarm signals. Set inversions where needed</translation>
    </message>
    <message>
        <source>Лог. вход %1</source>
        <translation>Logic input %1</translation>
    </message>
    <message>
        <source>Сигнал</source>
        <translation>Signal</translation>
    </message>
    <message>
        <source>Инверсия</source>
        <translation>Inversion</translation>
    </message>
    <message>
        <source>Отключение</source>
        <translation>Switch-off</translation>
    </message>
</context>
<context>
    <name>MenuKeys</name>
    <message>
        <source>Клавиши команд:</source>
        <translation>Command keys:</translation>
    </message>
    <message>
        <source>фокус в следующую или предыдущую панель</source>
        <translation>focus to the next or previous pane</translation>
    </message>
    <message>
        <source>следующий или предыдущий элемент</source>
        <translation>next or previous control</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>Легенда графиков</source>
        <translation>Graph legend</translation>
    </message>
    <message>
        <source>Показать на графике названия, единицы и диапазоны графиков</source>
        <translation>Show the graphs&apos; names, units and ranges on the graph</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Показать клавиши команд</source>
        <translation>Show the commands&apos; keys</translation>
    </message>
    <message>
        <source>Запоминать размер окна</source>
        <translation>Remember window size</translation>
    </message>
    <message>
        <source>Фикс. размер окна управления</source>
        <translation>Fixed control window size</translation>
    </message>
    <message>
        <source>Фиксировать размер окна управления</source>
        <translation>Fix the size of the control window</translation>
    </message>
    <message>
        <source>НизСписка</source>
        <translation>ListBottom</translation>
    </message>
    <message>
        <source>Прокручивать список на последнюю строку</source>
        <translation>Scroll the list to the last line</translation>
    </message>
    <message>
        <source>Авт.запись в блок по &quot;Применить&quot;</source>
        <translation>Auto write to unit on &quot;Apply&quot;</translation>
    </message>
    <message>
        <source>Задание параметров СОМ порта</source>
        <translation>Set the COM port parameters</translation>
    </message>
    <message>
        <source>Считать версию прошивки процессора</source>
        <translation>Read the processor firmware version</translation>
    </message>
    <message>
        <source>Установки &amp;контроллера</source>
        <translation>&amp;Controller settings</translation>
    </message>
    <message>
        <source>Установки контроллера</source>
        <translation>Controller settings</translation>
    </message>
    <message>
        <source>Установки &amp;программы</source>
        <translation>&amp;Program settings</translation>
    </message>
    <message>
        <source>Установки программы</source>
        <translation>Program settings</translation>
    </message>
    <message>
        <source>Считать &amp;все установки из контроллера</source>
        <translation>Read &amp;all settings from the controller</translation>
    </message>
    <message>
        <source>Считать все установки контроллера</source>
        <translation>Read all the controller settings</translation>
    </message>
    <message>
        <source>Записать все установки в контроллер</source>
        <translation>Write all settings to the controller</translation>
    </message>
    <message>
        <source>Записать текущие установки контроллера в EEPROM</source>
        <translation>Write the controller&apos;s current settings to EEPROM</translation>
    </message>
    <message>
        <source>Сохранить текущие установки в registry</source>
        <translation>Store the current settings in the registry</translation>
    </message>
    <message>
        <source>Загрузить текущие установки из registry</source>
        <translation>Load the current settings from the registry</translation>
    </message>
    <message>
        <source>Сохранить текущие установки в файле</source>
        <translation>Save the current settings to a file</translation>
    </message>
    <message>
        <source>Загрузить текущие установки из файла</source>
        <translation>Load the current settings from a file</translation>
    </message>
    <message>
        <source>Ко&amp;мментарий</source>
        <translation>Co&amp;mment</translation>
    </message>
    <message>
        <source>Вставка комментария</source>
        <translation>Insert a comment</translation>
    </message>
    <message>
        <source>&amp;СбросДанных</source>
        <translation>&amp;Reset data</translation>
    </message>
    <message>
        <source>Сбросить накопленные данные</source>
        <translation>Reset the collected data</translation>
    </message>
    <message>
        <source>&amp;Таймер</source>
        <translation>&amp;Timer</translation>
    </message>
    <message>
        <source>Управление таймером</source>
        <translation>Timer control</translation>
    </message>
    <message>
        <source>Генерация тестовых данных</source>
        <translation>Generate test data</translation>
    </message>
    <message>
        <source>Загрузить установки из файла</source>
        <translation>Load settings from file</translation>
    </message>
    <message>
        <source>Загрузить установки контроллера из файла</source>
        <translation>Load the controller settings from a file</translation>
    </message>
    <message>
        <source>Записать установки в файл</source>
        <translation>Save settings to file</translation>
    </message>
    <message>
        <source>Записать установки контроллера в файл</source>
        <translation>Save the controller settings to a file</translation>
    </message>
    <message>
        <source>Сетка</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Включение/Отключение показа сетки</source>
        <translation>Show or hide the grid</translation>
    </message>
    <message>
        <source>Увеличение по Х</source>
        <translation>Zoom in X</translation>
    </message>
    <message>
        <source>Уменьшение по X</source>
        <translation>Zoom out X</translation>
    </message>
    <message>
        <source>Увеличение по Y</source>
        <translation>Zoom in Y</translation>
    </message>
    <message>
        <source>Уменьшение по Y</source>
        <translation>Zoom out Y</translation>
    </message>
    <message>
        <source>Автомасштаб по Х</source>
        <translation>Auto scale X</translation>
    </message>
    <message>
        <source>Автоматическое изменение масштаба по Х</source>
        <translation>Scale X automatically</translation>
    </message>
    <message>
        <source>Сохранение ширины</source>
        <translation>Keep width</translation>
    </message>
    <message>
        <source>Сохранение размера окна при автоматическое изменение масштаба по Х</source>
        <translation>Keep the window size while X scales automatically</translation>
    </message>
    <message>
        <source>&amp;Установки</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>Проверять запись чтением</source>
        <translation>Verify writes by reading back</translation>
    </message>
    <message>
        <source>Читать записанные блоки обратно и сравнивать с отправленными</source>
        <translation>Read the written blocks back and compare them with what was sent</translation>
    </message>
    <message>
        <source>Открыть журнал данных…</source>
        <translation>Open data log…</translation>
    </message>
    <message>
        <source>Открыть записанный журнал данных для просмотра</source>
        <translation>Open a recorded data log for review</translation>
    </message>
    <message>
        <source>Наложить эталон…</source>
        <translation>Overlay reference…</translation>
    </message>
    <message>
        <source>Показать записанный прогон за графиками для сравнения</source>
        <translation>Show a recorded run behind the graphs for comparison</translation>
    </message>
    <message>
        <source>Сдвинуть эталон…</source>
        <translation>Shift reference…</translation>
    </message>
    <message>
        <source>Сдвинуть эталон по времени</source>
        <translation>Shift the reference in time</translation>
    </message>
    <message>
        <source>Убрать эталон</source>
        <translation>Remove reference</translation>
    </message>
    <message>
        <source>Убрать эталон с графика</source>
        <translation>Remove the reference from the graph</translation>
    </message>
    <message>
        <source>Открыть файл комментариев…</source>
        <translation>Open comments file…</translation>
    </message>
    <message>
        <source>Показать отметки из файла комментариев</source>
        <translation>Show the marks of a comments file</translation>
    </message>
    <message>
        <source>Скорость изменения</source>
        <translation>Rate of change</translation>
    </message>
    <message>
        <source>Показать скорость изменения температур, °C в минуту</source>
        <translation>Show the rate of change of the temperatures, °C per minute</translation>
    </message>
    <message>
        <source>Отметка</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Поставить отметку на графике и записать её в журнал</source>
        <translation>Put a mark on the graph and write it to the comments file</translation>
    </message>
    <message>
        <source>Отчёт о прогоне…</source>
        <translation>Run report…</translation>
    </message>
    <message>
        <source>Записать отчёт о прогоне для печати: график, отборы, параметры, комментарии</source>
        <translation>Write a printable report of the run: graph, cuts, parameters, comments</translation>
    </message>
</context>
<context>
    <name>MainStatusBar</name>
    <message>
        <source>Сообщения: состояние по последнему опросу (&quot;Норма&quot;, &quot;Авария:…&quot;), ошибки связи и подсказки команд</source>
        <translation>Messages: the state at the last poll (&quot;Normal&quot;, &quot;Alarm:…&quot;), link errors and command hints</translation>
    </message>
    <message>
        <source>Состояние контроллера: красный — останов или авария, зелёный — работа, жёлтый — неизвестно (нет мониторинга или связи). Щелчок снимает останов</source>
        <translation>Controller state: red — stopped or alarm, green — running, yellow — unknown (no monitoring or no link). A click clears the stop</translation>
    </message>
    <message>
        <source>Аварии по последнему опросу: красный — авария, зелёный — норма, жёлтый — неизвестно</source>
        <translation>Alarms at the last poll: red — alarm, green — normal, yellow — unknown</translation>
    </message>
    <message>
        <source>Обратный отсчёт таймера (&quot;Таймер&quot;)</source>
        <translation>Timer countdown (&quot;Timer&quot;)</translation>
    </message>
    <message>
        <source>Время работы: секунды с запуска программы или с последнего &quot;СбросДанных&quot;</source>
        <translation>Running time: seconds since the program started or since the last &quot;Reset data&quot;</translation>
    </message>
    <message>
        <source>Дата и время компьютера</source>
        <translation>The computer&apos;s date and time</translation>
    </message>
    <message>
        <source>Зрителей: %1</source>
        <translation>Viewers: %1</translation>
    </message>
    <message>
        <source>Удалённый доступ: сколько страниц и программ следят за мониторингом</source>
        <translation>Remote access: how many pages and programs follow the monitoring</translation>
    </message>
</context>
<context>
    <name>MarksPage</name>
    <message>
        <source>Тексты отметок, по одному в строке</source>
        <translation>Mark texts, one a line</translation>
    </message>
    <message>
        <source>Окно скорости изменения (сек)</source>
        <translation>Rate of change window (s)</translation>
    </message>
    <message>
        <source>Запомнить</source>
        <translation>Remember</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Отметки</source>
        <translation>Marks</translation>
    </message>
</context>
<context>
    <name>MarksPageLogic</name>
    <message>
        <source>Тексты отметок</source>
        <translation>Mark texts</translation>
    </message>
</context>
<context>
    <name>MqttController</name>
    <message>
        <source>MQTT не включён: %1</source>
        <translation>MQTT is not on: %1</translation>
    </message>
    <message>
        <source>MQTT: соединение с %1</source>
        <translation>MQTT: connected to %1</translation>
    </message>
    <message>
        <source>MQTT: %1; новая попытка через %2 с</source>
        <translation>MQTT: %1; trying again in %2 s</translation>
    </message>
</context>
<context>
    <name>MqttPage</name>
    <message>
        <source>MQTT и Home Assistant</source>
        <translation>MQTT and Home Assistant</translation>
    </message>
    <message>
        <source>Публиковать на брокере MQTT</source>
        <translation>Publish on an MQTT broker</translation>
    </message>
    <message>
        <source>Брокер (адрес:порт)</source>
        <translation>Broker (host:port)</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Сертификат ЦС брокера (PEM)</source>
        <translation>Broker&apos;s CA certificate (PEM)</translation>
    </message>
    <message>
        <source>Код блока</source>
        <translation>Unit id</translation>
    </message>
    <message>
        <source>по имени компьютера и порта</source>
        <translation>from the computer&apos;s and the port&apos;s names</translation>
    </message>
</context>
<context>
    <name>MqttPageLogic</name>
    <message>
        <source>Введите брокер как адрес:порт, например 127.0.0.1:1883.</source>
        <translation>Enter the broker as host:port, for example 127.0.0.1:1883.</translation>
    </message>
    <message>
        <source>Укажите и пользователя, и пароль, или ни того, ни другого.</source>
        <translation>Give both the user and the password, or neither.</translation>
    </message>
    <message>
        <source>Пароль не может содержать перевод строки.</source>
        <translation>The password cannot hold a line break.</translation>
    </message>
    <message>
        <source>Файл сертификата ЦС не читается.</source>
        <translation>The CA certificate file cannot be read.</translation>
    </message>
    <message>
        <source>Код блока: от 1 до 64 латинских букв, цифр, знаков «-» и «_».</source>
        <translation>Unit id: 1 to 64 Latin letters, digits, &apos;-&apos; and &apos;_&apos;.</translation>
    </message>
</context>
<context>
    <name>OverlayController</name>
    <message>
        <source>Сдвинуть эталон</source>
        <translation>Shift reference</translation>
    </message>
    <message>
        <source>Сдвиг эталона, минут (вперёд +, назад −)</source>
        <translation>Shift of the reference, minutes (later +, earlier −)</translation>
    </message>
    <message>
        <source>Отметки записываются в файл комментариев, но он не открыт.
Открыть файл комментариев?</source>
        <translation>Marks are written to the comments file, but none is open.
Open a comments file?</translation>
    </message>
    <message>
        <source>Отметка</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Текст отметки</source>
        <translation>Mark text</translation>
    </message>
</context>
<context>
    <name>OverlayModel</name>
    <message>
        <source>Сброс данных</source>
        <translation>History reset</translation>
    </message>
</context>
<context>
    <name>OverlayPainter</name>
    <message>
        <source>°C/мин</source>
        <translation>°C/min</translation>
    </message>
</context>
<context>
    <name>ParamTable</name>
    <message>
        <source>В настройках Params[%1] диапазон %2…%3 не годится для графика; взят диапазон по умолчанию %4…%5.</source>
        <translation>In the settings the range %2…%3 of Params[%1] does not suit a graph; the default range %4…%5 is used.</translation>
    </message>
</context>
<context>
    <name>PortDialog</name>
    <message>
        <source>Установка параметров</source>
        <translation>Port settings</translation>
    </message>
</context>
<context>
    <name>ProgramSheet</name>
    <message>
        <source>Установки программы</source>
        <translation>Program settings</translation>
    </message>
</context>
<context>
    <name>RateTraces</name>
    <message>
        <source>%1 °C/мин</source>
        <translation>%1 °C/min</translation>
    </message>
</context>
<context>
    <name>ReferencePicker</name>
    <message>
        <source>%1: %2, отсчётов %3</source>
        <translation>%1: %2, %3 samples</translation>
    </message>
    <message>
        <source>Эталон</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Запись</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Не удалось прочитать эталон %1.
%2</source>
        <translation>Could not read the reference %1.
%2</translation>
    </message>
    <message>
        <source>Наложить эталон</source>
        <translation>Overlay reference</translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Все файлы (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
</context>
<context>
    <name>RemoteController</name>
    <message>
        <source>Удалённый доступ не включён: %1</source>
        <translation>Remote access not enabled: %1</translation>
    </message>
    <message>
        <source>Остановлено удалённо с %1</source>
        <translation>Stopped remotely from %1</translation>
    </message>
</context>
<context>
    <name>RemotePage</name>
    <message>
        <source>Другие имена сервера</source>
        <translation>Other server names</translation>
    </message>
    <message>
        <source>Сервер отвечает только на запросы, в которых назван его адрес, 127.0.0.1, [::1] или localhost; здесь — другие имена, под которыми его открывают, через пробел</source>
        <translation>The server answers only requests that name its address, 127.0.0.1, [::1] or localhost; here go the other names it is opened by, separated by blanks</translation>
    </message>
    <message>
        <source>Включить удалённый доступ</source>
        <translation>Enable remote access</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Ключ доступа</source>
        <translation>Access token</translation>
    </message>
    <message>
        <source>Новый ключ</source>
        <translation>New token</translation>
    </message>
    <message>
        <source>Сертификат TLS (PEM)</source>
        <translation>TLS certificate (PEM)</translation>
    </message>
    <message>
        <source>Ключ TLS (PEM)</source>
        <translation>TLS key (PEM)</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Удалённый доступ</source>
        <translation>Remote access</translation>
    </message>
</context>
<context>
    <name>RemotePageLogic</name>
    <message>
        <source>«%1» — не имя сервера: нужно имя компьютера, можно с портом, например still.local или proxy.lan:443.</source>
        <translation>"%1" is no server name: give a computer's name, optionally with a port, for example still.local or proxy.lan:443.</translation>
    </message>
    <message>
        <source>Введите адрес IPv4 или IPv6, например 127.0.0.1.</source>
        <translation>Enter an IPv4 or IPv6 address, for example 127.0.0.1.</translation>
    </message>
    <message>
        <source>Для адреса, отличного от 127.0.0.1, нужен ключ доступа: нажмите «Новый ключ».</source>
        <translation>An address other than 127.0.0.1 needs an access token: press &quot;New token&quot;.</translation>
    </message>
    <message>
        <source>Укажите и сертификат TLS, и его ключ.</source>
        <translation>Give both the TLS certificate and its key.</translation>
    </message>
</context>
<context>
    <name>RemoteState</name>
    <message>
        <source>Остановлен</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>Останов отправлен</source>
        <translation>Stop sent</translation>
    </message>
</context>
<context>
    <name>ReservePage</name>
    <message>
        <source>Резерв</source>
        <translation>Reserve</translation>
    </message>
    <message>
        <source>Резервный канал АЦП (4)</source>
        <translation>Reserve ADC channel (4)</translation>
    </message>
    <message>
        <source>Смещение АЦП</source>
        <translation>ADC offset</translation>
    </message>
    <message>
        <source>Множитель АЦП</source>
        <translation>ADC scale</translation>
    </message>
    <message>
        <source>Резервный термометр</source>
        <translation>Reserve thermometer</translation>
    </message>
    <message>
        <source>Номер резервного термометра</source>
        <translation>Reserve thermometer number</translation>
    </message>
    <message>
        <source>Резервный канал ШИМ (2)</source>
        <translation>Reserve PWM channel (2)</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Operating mode</translation>
    </message>
    <message>
        <source>К проп</source>
        <translation>K prop</translation>
    </message>
    <message>
        <source>К инт</source>
        <translation>K int</translation>
    </message>
    <message>
        <source>К диф</source>
        <translation>K diff</translation>
    </message>
    <message>
        <source>Инверс. выхода</source>
        <translation>Inverted output</translation>
    </message>
    <message>
        <source>Резервный канал ШИМ (3)</source>
        <translation>Reserve PWM channel (3)</translation>
    </message>
    <message>
        <source>ШИМ(%)</source>
        <translation>PWM (%)</translation>
    </message>
    <message>
        <source>Записать в блок</source>
        <translation>Write to unit</translation>
    </message>
    <message>
        <source>Прочитать из блока</source>
        <translation>Read from unit</translation>
    </message>
    <message>
        <source>Отключен при использовании импульсного клапана</source>
        <translation>Off while a pulse valve is used</translation>
    </message>
</context>
<context>
    <name>ReservePageLogic</name>
    <message>
        <source>Стаб. Трез</source>
        <translation>Stab. reserve T</translation>
    </message>
    <message>
        <source>ШИМ(%)</source>
        <translation>PWM (%)</translation>
    </message>
    <message>
        <source>Стаб. АЦП3</source>
        <translation>Stab. ADC3</translation>
    </message>
</context>
<context>
    <name>ReviewController</name>
    <message>
        <source>Открыть журнал данных</source>
        <translation>Open data log</translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Все файлы (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>Журнал данных не открыт: отчёт о прогоне строится по журналу, который пишется сейчас. Откройте журнал на панели управления.</source>
        <translation>No data log is open: the run report is made from the log being written. Open the log on the control form.</translation>
    </message>
</context>
<context>
    <name>ReviewWindow</name>
    <message>
        <source>строк</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>строка</source>
        <comment>one line</comment>
        <translation>line</translation>
    </message>
    <message>
        <source>строка</source>
        <comment>21, 31... lines</comment>
        <translation>lines</translation>
    </message>
    <message>
        <source>строки</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>Чтение журнала данных…</source>
        <translation>Reading the data log…</translation>
    </message>
    <message>
        <source>Чтение журнала данных</source>
        <translation>Reading the data log</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Запись</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>%1: %2, отсчётов %3</source>
        <translation>%1: %2, %3 samples</translation>
    </message>
    <message>
        <source>Отсчётов: %1</source>
        <translation>Samples: %1</translation>
    </message>
    <message>
        <source>В файле %1 пропущено %2 %3 (неверное число полей или не число): %4</source>
        <translation>%2 %3 of the file %1 skipped (wrong number of fields or not a number): %4</translation>
    </message>
    <message>
        <source> и ещё %1</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <source>Не удалось открыть файл %1.
%2</source>
        <translation>The file %1 could not be opened.
%2</translation>
    </message>
    <message>
        <source>Ошибка чтения файла %1.
%2</source>
        <translation>Error reading the file %1.
%2</translation>
    </message>
    <message>
        <source>Файл %1 не является журналом данных: он не начинается строкой начала записи (&quot;Start: &quot; и дата).</source>
        <translation>The file %1 is not a data log: it does not begin with a start line (&quot;Start: &quot; and the date).</translation>
    </message>
    <message>
        <source>Файл %1 не является журналом данных: он содержит двоичные данные.</source>
        <translation>The file %1 is not a data log: it holds binary data.</translation>
    </message>
    <message>
        <source>Korvel — %1: %2 — без строки окончания записи</source>
        <translation>Korvel — %1: %2 — no stop line</translation>
    </message>
    <message>
        <source>Korvel — %1: %2 — без строки окончания записи, последний отсчёт %3</source>
        <translation>Korvel — %1: %2 — no stop line, last sample %3</translation>
    </message>
    <message>
        <source>Сравнение</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Сдвинуть эталон</source>
        <translation>Shift reference</translation>
    </message>
    <message>
        <source>Сдвиг эталона, минут (вперёд +, назад −)</source>
        <translation>Shift of the reference, minutes (later +, earlier −)</translation>
    </message>
    <message>
        <source>Файл комментариев</source>
        <translation>Comments file</translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Все файлы (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>Строка %1 файла %2 — заголовок из %3 названий, больше, чем берёт запись (%4); строки данных под ним пропущены.</source>
        <translation>Line %1 of %2 is a header of %3 names, more than a run takes (%4); the data lines under it are skipped.</translation>
    </message>
</context>
<context>
    <name>ServeCommand</name>
    <message>
        <source>Остановлено удалённо с %1</source>
        <translation>Stopped remotely from %1</translation>
    </message>
</context>
<context>
    <name>SettingsMenuController</name>
    <message>
        <source>.
Записать в контроллер на %1 установки той записи снова?</source>
        <translation>.
Write the settings of that write to the unit on %1 again?</translation>
    </message>
    <message>
        <source>Установки прерванной записи записаны в контроллер</source>
        <translation>The settings of the interrupted write were written to the unit</translation>
    </message>
    <message>
        <source>Считать все установки из контроллера</source>
        <translation>Read all settings from the controller</translation>
    </message>
    <message>
        <source>Считать версию прошивки процессора</source>
        <translation>Read the processor firmware version</translation>
    </message>
    <message>
        <source>Записать все установки в контроллер</source>
        <translation>Write all settings to the controller</translation>
    </message>
    <message>
        <source>Записать текущие установки контроллера в EEPROM</source>
        <translation>Write the controller&apos;s current settings to EEPROM</translation>
    </message>
    <message>
        <source>Снять останов</source>
        <translation>Clear the stop</translation>
    </message>
    <message>
        <source>Запись параметров контроллера в файл</source>
        <translation>Save the controller parameters to a file</translation>
    </message>
    <message>
        <source>Чтение параметров контроллера из файла</source>
        <translation>Read the controller parameters from a file</translation>
    </message>
    <message>
        <source>Файлы параметров (*.bin)</source>
        <translation>Parameter files (*.bin)</translation>
    </message>
    <message>
        <source>Все файлы (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>Установки считаны из контроллера</source>
        <translation>Settings read from the controller</translation>
    </message>
    <message>
        <source>Установки контроллера сохранены в %1</source>
        <translation>Controller settings stored in %1</translation>
    </message>
    <message>
        <source>Установки контроллера загружены из %1 и записаны в контроллер</source>
        <translation>Controller settings loaded from %1 and written to the controller</translation>
    </message>
    <message>
        <source>Сверка установок с контроллером</source>
        <translation>Comparing the settings with the controller</translation>
    </message>
    <message>
        <source>Контроллер не отвечает: установки в него не записаны</source>
        <translation>The controller does not answer: no settings were written to it</translation>
    </message>
    <message>
        <source>Установки в контроллере совпадают с сохранёнными</source>
        <translation>The settings in the controller match the stored ones</translation>
    </message>
    <message>
        <source>Записать сохранённые</source>
        <translation>Write the stored ones</translation>
    </message>
    <message>
        <source>Оставить как в контроллере</source>
        <translation>Keep the controller&apos;s</translation>
    </message>
    <message>
        <source>Сохранённые установки записаны в контроллер</source>
        <translation>Stored settings written to the controller</translation>
    </message>
    <message>
        <source>Установки взяты из контроллера; в него ничего не записано</source>
        <translation>Settings taken from the controller; nothing was written to it</translation>
    </message>
    <message>
        <source>
Действуют установки контроллера, заданные в программе по умолчанию.
Файл настроек: %1</source>
        <translation>
The program&apos;s default controller settings are in effect.
Settings file: %1</translation>
    </message>
    <message>
        <source>Установки контроллера записаны в файл %1</source>
        <translation>Controller settings saved to the file %1</translation>
    </message>
    <message>
        <source>Установки контроллера загружены из файла %1</source>
        <translation>Controller settings loaded from the file %1</translation>
    </message>
    <message>
        <source>
Сохранить их: «Установки» → «Сохранить текущие установки в registry» или кнопка «Выход» на форме.</source>
        <translation>
To store them: &quot;Settings&quot; → &quot;Store the current settings in the registry&quot;, or the &quot;Exit&quot; button on the form.</translation>
    </message>
    <message>
        <source>Больше не показывать</source>
        <translation>Do not show again</translation>
    </message>
</context>
<context>
    <name>SettingsSheet</name>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>это папка</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>нет права на чтение</source>
        <translation>no permission to read it</translation>
    </message>
    <message>
        <source>Файл настроек %1 не удаётся прочитать (%2). Действуют настройки по умолчанию; изменения не будут сохранены.</source>
        <translation>The settings file %1 cannot be read (%2). The default settings are in effect; changes will not be saved.</translation>
    </message>
    <message>
        <source>Файл настроек %1 повреждён. Он сохранён как %2; действуют настройки по умолчанию.</source>
        <translation>The settings file %1 is damaged. It was kept as %2; the default settings are in effect.</translation>
    </message>
    <message>
        <source>Файл настроек %1 повреждён, и его не удалось переименовать. Действуют настройки по умолчанию; изменения не будут сохранены.</source>
        <translation>The settings file %1 is damaged and could not be renamed. The default settings are in effect; changes will not be saved.</translation>
    </message>
    <message>
        <source>Не удаётся записать файл настроек %1. Изменённые настройки не будут сохранены.</source>
        <translation>The settings file %1 cannot be written. Changed settings will not be saved.</translation>
    </message>
</context>
<context>
    <name>TankPage</name>
    <message>
        <source>К проп</source>
        <translation>K prop</translation>
    </message>
    <message>
        <source>К инт</source>
        <translation>K int</translation>
    </message>
    <message>
        <source>К диф</source>
        <translation>K diff</translation>
    </message>
    <message>
        <source>Бак</source>
        <translation>Tank</translation>
    </message>
    <message>
        <source>Номер АЦП давления бака - 3</source>
        <translation>Tank pressure ADC number - 3</translation>
    </message>
    <message>
        <source>Номер регулятора мощности бака - 1</source>
        <translation>Tank power regulator number - 1</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Operating mode</translation>
    </message>
    <message>
        <source>Инверс. выхода</source>
        <translation>Inverted output</translation>
    </message>
    <message>
        <source>Смещение АЦП</source>
        <translation>ADC offset</translation>
    </message>
    <message>
        <source>Множитель АЦП</source>
        <translation>ADC scale</translation>
    </message>
    <message>
        <source>Номер термометра бака</source>
        <translation>Tank thermometer number</translation>
    </message>
</context>
<context>
    <name>TankPageLogic</name>
    <message>
        <source>Ошибка чтения из блока 4</source>
        <translation>Error reading block 4 from the unit</translation>
    </message>
    <message>
        <source>Ошибка чтения из блока 0</source>
        <translation>Error reading block 0 from the unit</translation>
    </message>
    <message>
        <source>Ошибка чтения из блока 1</source>
        <translation>Error reading block 1 from the unit</translation>
    </message>
    <message>
        <source>Ошибка чтения из блока 3</source>
        <translation>Error reading block 3 from the unit</translation>
    </message>
    <message>
        <source>ШИМ(%)</source>
        <translation>PWM (%)</translation>
    </message>
    <message>
        <source>Давл.Кпроп</source>
        <translation>Press. Kprop</translation>
    </message>
    <message>
        <source>Давл.Кинт</source>
        <translation>Press. Kint</translation>
    </message>
    <message>
        <source>Давл.Кдиф</source>
        <translation>Press. Kdiff</translation>
    </message>
    <message>
        <source>Темп.Кпроп</source>
        <translation>Temp. Kprop</translation>
    </message>
    <message>
        <source>Темп.Кинт</source>
        <translation>Temp. Kint</translation>
    </message>
    <message>
        <source>Темп.Кдиф</source>
        <translation>Temp. Kdiff</translation>
    </message>
</context>
<context>
    <name>ValvePage</name>
    <message>
        <source>Клапан</source>
        <translation>Valve</translation>
    </message>
    <message>
        <source>Режим работы клапана</source>
        <translation>Valve operating mode</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Operating mode</translation>
    </message>
    <message>
        <source>Инверсия выхода</source>
        <translation>Inverted output</translation>
    </message>
    <message>
        <source>Импульсный клапан
(Стоп - кан.мощн.3)</source>
        <translation>Pulse valve
(Stop - power ch. 3)</translation>
    </message>
    <message>
        <source>Параметры ПИД клапана</source>
        <translation>Valve PID parameters</translation>
    </message>
    <message>
        <source>Кпроп</source>
        <translation>Kprop</translation>
    </message>
    <message>
        <source>Кинт</source>
        <translation>Kint</translation>
    </message>
    <message>
        <source>Кдифф</source>
        <translation>Kdiff</translation>
    </message>
    <message>
        <source>Параметры оборудования</source>
        <translation>Equipment parameters</translation>
    </message>
    <message>
        <source>Период ШИМ
(тики 100 мс)</source>
        <translation>PWM period
(100 ms ticks)</translation>
    </message>
    <message>
        <source>Номер термометра
колонны (1..4)</source>
        <translation>Column
thermometer (1..4)</translation>
    </message>
    <message>
        <source>Номер термометра
дефлегматора(1..4)</source>
        <translation>Dephlegmator
thermometer (1..4)</translation>
    </message>
    <message>
        <source>Длит.импульса для
имп. клап.(0.5 мс тики)</source>
        <translation>Pulse length for the
pulse valve (0.5 ms ticks)</translation>
    </message>
    <message>
        <source>Номер канала управл. клапаном - 4
для импульсного 4-старт,3-стор</source>
        <translation>Valve control channel - 4
for a pulse valve 4-start, 3-stop</translation>
    </message>
</context>
<context>
    <name>ValvePageLogic</name>
    <message>
        <source>Откл. в 0</source>
        <translation>Off at 0</translation>
    </message>
    <message>
        <source>Откл. в 1</source>
        <translation>Off at 1</translation>
    </message>
    <message>
        <source>ШИМ(%)</source>
        <translation>PWM (%)</translation>
    </message>
</context>
<context>
    <name>default_names</name>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Тбак</source>
        <translation>Ttank</translation>
    </message>
    <message>
        <source>Тдеф</source>
        <translation>Tdeph</translation>
    </message>
    <message>
        <source>Ткол</source>
        <translation>Tcol</translation>
    </message>
    <message>
        <source>Трез</source>
        <translation>Tres</translation>
    </message>
    <message>
        <source>Тк-Тд</source>
        <translation>Tc-Td</translation>
    </message>
    <message>
        <source>Ткол-Тдеф</source>
        <translation>Tcol-Tdeph</translation>
    </message>
    <message>
        <source>Дбак</source>
        <translation>Ptank</translation>
    </message>
    <message>
        <source>АЦП_рез</source>
        <translation>ADC_res</translation>
    </message>
    <message>
        <source>ШИМ_бак</source>
        <translation>PWM_tank</translation>
    </message>
    <message>
        <source>ШИМ_Клап</source>
        <translation>PWM_valve</translation>
    </message>
    <message>
        <source>ШИМ_Рез3</source>
        <translation>PWM_res3</translation>
    </message>
    <message>
        <source>ШИМ_Рез4</source>
        <translation>PWM_res4</translation>
    </message>
    <message>
        <source>Лвх0</source>
        <translation>Lin0</translation>
    </message>
    <message>
        <source>Лвх1</source>
        <translation>Lin1</translation>
    </message>
    <message>
        <source>Лвх2</source>
        <translation>Lin2</translation>
    </message>
    <message>
        <source>Лвх3</source>
        <translation>Lin3</translation>
    </message>
</context>
<context>
    <name>device_hint</name>
    <message>
        <source>Порт не выбран: «Установки» → «ComPort»; без блока — демо (korvel --demo)</source>
        <translation>No port chosen: &quot;Settings&quot; → &quot;ComPort&quot;; without a unit, the demo (korvel --demo)</translation>
    </message>
    <message>
        <source>Порт %1 не найден: «Установки» → «ComPort»; без блока — демо (korvel --demo)</source>
        <translation>Port %1 not found: &quot;Settings&quot; → &quot;ComPort&quot;; without a unit, the demo (korvel --demo)</translation>
    </message>
</context>
<context>
    <name>field_exchange</name>
    <message>
        <source>Поле «%1»: символ «%2» не может быть сохранён. Допустимы только буквы, цифры и знаки кодировки Windows-1251.</source>
        <translation>Field &quot;%1&quot;: the character &quot;%2&quot; cannot be stored. Only letters, digits and signs of the Windows-1251 code page are allowed.</translation>
    </message>
    <message>
        <source>Поле «%1»: введите число от -3.40282e+38 до 3.40282e+38.</source>
        <translation>Field &quot;%1&quot;: please enter a number between -3.40282e+38 and 3.40282e+38.</translation>
    </message>
</context>
<context>
    <name>job_steps</name>
    <message>
        <source>Чтение блока %1 из %2</source>
        <translation>Reading block %1 of %2</translation>
    </message>
    <message>
        <source>Запись блока %1 из %2</source>
        <translation>Writing block %1 of %2</translation>
    </message>
</context>
<context>
    <name>korvelctl</name>
    <message>
        <source>записать отчёт о записи журнала данных (её график, отборы, параметры, разогрев, перезапуски, пропуски и комментарии) как PDF или HTML для печати; для папки — таблицу записей всех её журналов данных с отметками её файла комментариев; блок не нужен</source>
        <translation>write the report of a run of a data log (its graph, marks, parameters, heat-up, restarts, gaps and comments) as a printable PDF or HTML; or, for a folder, the table of the runs of all its data logs, with the marks of its comments file; needs no unit</translation>
    </message>
    <message>
        <source>запись журнала, от 1 (по умолчанию последняя с отсчётами)</source>
        <translation>the run of the log, from 1 (default: the last one with samples)</translation>
    </message>
    <message>
        <source>отчёт PDF для записи; - для стандартного вывода</source>
        <translation>the PDF report to write; - for standard output</translation>
    </message>
    <message>
        <source>отчёт HTML (или таблица папки) для записи; - для стандартного вывода</source>
        <translation>the HTML report (or folder table) to write; - for standard output</translation>
    </message>
    <message>
        <source>Параметры report</source>
        <translation>Options of report</translation>
    </message>
    <message>
        <source>последовательный порт на этот запуск вместо заданного в настройках</source>
        <translation>serial device for this run instead of the one in the settings</translation>
    </message>
    <message>
        <source>скорость линии на этот запуск, %1..%2</source>
        <translation>line speed for this run, %1..%2</translation>
    </message>
    <message>
        <source>закончить после N отсчётов</source>
        <translation>end after N samples</translation>
    </message>
    <message>
        <source>закончить через S секунд</source>
        <translation>end after S seconds</translation>
    </message>
    <message>
        <source>писать также журнал данных (со строкой останова в конце или по Ctrl+C)</source>
        <translation>also write the data log file (with its stop line at the end of the run or on Ctrl+C)</translation>
    </message>
    <message>
        <source>дописать в существующий журнал FILE после его последней строки (через символическую ссылку только с --force)</source>
        <translation>add to a data log FILE that exists, after its last line (through a symbolic link only with --force)</translation>
    </message>
    <message>
        <source>заменить существующий журнал FILE; с --append пройти по символической ссылке FILE</source>
        <translation>replace a log FILE that exists; with --append, follow FILE&apos;s symbolic link</translation>
    </message>
    <message>
        <source>генерировать тестовые данные вместо опроса блока</source>
        <translation>generate test data instead of polling the unit</translation>
    </message>
    <message>
        <source>пока линию держит другая программа, пробовать снова (до --seconds), а не заканчивать сразу</source>
        <translation>while another program holds the line, keep trying (until --seconds) instead of ending at once</translation>
    </message>
    <message>
        <source>длина одного такта таймера (по умолчанию 1000)</source>
        <translation>length of one timer tick (default 1000)</translation>
    </message>
    <message>
        <source>удалённый просмотр на ADDR:PORT (127.0.0.1, если адрес не задан; порт 0 берёт свободный)</source>
        <translation>serve the remote view on ADDR:PORT (127.0.0.1 unless given; port 0 takes a free one)</translation>
    </message>
    <message>
        <source>ключ доступа в файле, который может читать только владелец; нужен для любого адреса, кроме loopback</source>
        <translation>the access token, in a file only its owner can read; needed for any address but loopback</translation>
    </message>
    <message>
        <source>имя, на которое сервер тоже отвечает в заголовке Host запроса, например still.local или proxy.lan:443; можно задать несколько раз</source>
        <translation>a name the server also answers to in a request&apos;s Host, e.g. still.local or proxy.lan:443; may be given again</translation>
    </message>
    <message>
        <source>сертификат PEM: только HTTPS</source>
        <translation>PEM certificate: serve HTTPS only</translation>
    </message>
    <message>
        <source>закрытый ключ PEM к сертификату</source>
        <translation>PEM private key of the certificate</translation>
    </message>
    <message>
        <source>файл CSV для записи; - для стандартного вывода</source>
        <translation>the CSV file to write; - for standard output</translation>
    </message>
    <message>
        <source>картинка PNG для записи</source>
        <translation>the PNG picture to write</translation>
    </message>
    <message>
        <source>первая секунда рисунка от начала записи</source>
        <translation>first second to draw, after the run&apos;s start</translation>
    </message>
    <message>
        <source>последняя секунда рисунка от начала записи</source>
        <translation>last second to draw, after the run&apos;s start</translation>
    </message>
    <message>
        <source>размер картинки в пикселях (по умолчанию 1200x600)</source>
        <translation>picture size in pixels (default 1200x600)</translation>
    </message>
    <message>
        <source>только эти графики, по их номерам в выборе графика, например 0,2,5</source>
        <translation>only these graphs, by their numbers in the graph selector, e.g. 0,2,5</translation>
    </message>
    <message>
        <source>ничего не печатать при успехе write-settings, commit и clear-stop</source>
        <translation>print nothing when write-settings, commit or clear-stop succeed</translation>
    </message>
    <message>
        <source>график сверху, с сеткой значений, по его номеру в выборе графика</source>
        <translation>the graph on top, with the value grid, by its number in the graph selector</translation>
    </message>
    <message>
        <source>второй журнал данных позади, светлее, его начало в начале записи</source>
        <translation>a second data log drawn behind, lighter, its start at the run&apos;s start</translation>
    </message>
    <message>
        <source>сдвинуть эталон на столько секунд (можно отрицательное)</source>
        <translation>move the reference by this many seconds (may be negative)</translation>
    </message>
    <message>
        <source>файл комментариев, строки которого со временем рисуются отметками</source>
        <translation>a comments file whose timed lines are drawn as marks</translation>
    </message>
    <message>
        <source>рисовать скорость изменения температур</source>
        <translation>draw the rate of change of the temperatures</translation>
    </message>
    <message>
        <source>за сколько секунд берётся скорость (по умолчанию 60)</source>
        <translation>seconds the rate is taken over (default 60)</translation>
    </message>
    <message>
        <source>без заголовка и легенды графиков</source>
        <translation>leave out the title and the graphs&apos; legend</translation>
    </message>
    <message>
        <source>публиковать также на брокере MQTT на HOST:PORT, с обнаружением Home Assistant</source>
        <translation>also publish on the MQTT broker at HOST:PORT, with Home Assistant&apos;s discovery</translation>
    </message>
    <message>
        <source>имя пользователя на брокере (с --mqtt-password-file)</source>
        <translation>the user name at the broker (with --mqtt-password-file)</translation>
    </message>
    <message>
        <source>пароль в первой строке файла, который может читать только владелец</source>
        <translation>the password on the first line of a file only its owner can read</translation>
    </message>
    <message>
        <source>сертификат PEM центра, подписавшего сертификат брокера: соединяться по TLS и проверять брокера</source>
        <translation>PEM certificate of the CA that signed the broker&apos;s: connect with TLS and check the broker</translation>
    </message>
    <message>
        <source>идентификатор блока в темах, korvel/ID/...; латинские буквы, цифры, - и _ (по умолчанию: имя хоста и последовательный порт)</source>
        <translation>the unit&apos;s id in the topics, korvel/ID/...; Latin letters, digits, - and _ (default: the host name and the serial device)</translation>
    </message>
    <message>
        <source>отсчёты, хранимые, пока брокер недоступен (по умолчанию 1000); более старые отбрасываются и считаются</source>
        <translation>samples kept while the broker is away (default 1000); older ones are dropped and counted</translation>
    </message>
    <message>
        <source>показать версию прошивки блока</source>
        <translation>show the unit&apos;s firmware version</translation>
    </message>
    <message>
        <source>считать все установки блока в 122-байтовый файл параметров</source>
        <translation>read all settings from the unit into a 122-byte parameter file</translation>
    </message>
    <message>
        <source>записать файл параметров в блок (все блоки и байт состояния)</source>
        <translation>send a parameter file to the unit (all blocks and the state byte)</translation>
    </message>
    <message>
        <source>записать текущие установки блока в его EEPROM</source>
        <translation>make the unit store its current settings in EEPROM</translation>
    </message>
    <message>
        <source>попросить блок выйти из останова</source>
        <translation>ask the unit to leave its stop state</translation>
    </message>
    <message>
        <source>опрашивать блок раз в период и печатать строку данных на отсчёт; неудачные периоды сообщаются в stderr</source>
        <translation>poll the unit once a period and print a data line per sample; failed periods are reported on stderr</translation>
    </message>
    <message>
        <source>опрашивать и писать журнал, как monitor, и отдавать живую страницу, JSON API, поток отсчётов и метрики до SIGTERM или SIGINT</source>
        <translation>monitor and log as monitor does, and serve the live page, the JSON API, the stream of samples and the metrics until SIGTERM or SIGINT</translation>
    </message>
    <message>
        <source>записать журнал данных как CSV в UTF-8 (OUT - для стандартного вывода); блок не нужен; пропущенные строки сообщаются в stderr</source>
        <translation>write a data log as UTF-8 CSV (OUT - for standard output); needs no unit; skipped lines are reported on stderr</translation>
    </message>
    <message>
        <source>нарисовать последнюю запись журнала данных, как её показывает график, в картинку PNG; блок не нужен; пропущенные строки сообщаются в stderr</source>
        <translation>draw the last run of a data log as the graph view shows it, into a PNG picture; needs no unit; skipped lines are reported on stderr</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Команды</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Команда</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Параметры monitor</source>
        <translation>Options of monitor</translation>
    </message>
    <message>
        <source>Параметры serve (и параметры monitor)</source>
        <translation>Options of serve (and those of monitor)</translation>
    </message>
    <message>
        <source>Параметры serve для MQTT</source>
        <translation>Options of serve for MQTT</translation>
    </message>
    <message>
        <source>Параметры export</source>
        <translation>Options of export</translation>
    </message>
    <message>
        <source>Параметры plot</source>
        <translation>Options of plot</translation>
    </message>
    <message>
        <source>Параметры %1</source>
        <translation>Options of %1</translation>
    </message>
    <message>
        <source>Связь с блоком управления ректификационной колонной по последовательной линии.
Без --port берётся порт из настроек программы; --port и --baud действуют
только на этот запуск и никогда не сохраняются. COMMAND --help показывает
справку по одной команде.</source>
        <translation>Talks to the distillation-column controller unit on its serial line.
Without --port the device of the program&apos;s settings is used; --port and
--baud apply to this run only and are never stored. COMMAND --help shows
one command&apos;s help.</translation>
    </message>
    <message>
        <source>Период опроса и повторы берутся из настроек программы; export и plot
берут времена журнала без столбца времени из того же периода, а plot
оттуда же графики и цвета.
Код выхода: 0 успех, 1 отказ блока или файла, 2 ошибка в командной
строке.</source>
        <translation>The monitoring period and the retry policy come from the program&apos;s
settings; export and plot take the times of a log without its time
column from the same period, and plot the graphs and colours too.
Exit status: 0 success, 1 failure of the unit or a file, 2 usage
error.</translation>
    </message>
    <message>
        <source>показать эту справку и выйти</source>
        <translation>show this help and exit</translation>
    </message>
    <message>
        <source>показать версию программы и выйти</source>
        <translation>show the program&apos;s version and exit</translation>
    </message>
    <message>
        <source>Запуск:</source>
        <translation>Usage:</translation>
    </message>
    <message>
        <source>--http требует ADDR:PORT, например 127.0.0.1:8080 или 0.0.0.0:8080</source>
        <translation>--http wants ADDR:PORT, e.g. 127.0.0.1:8080 or 0.0.0.0:8080</translation>
    </message>
    <message>
        <source>serve требует --http ADDR:PORT</source>
        <translation>serve needs --http ADDR:PORT</translation>
    </message>
    <message>
        <source>--tls-cert и --tls-key задаются вместе</source>
        <translation>--tls-cert and --tls-key go together</translation>
    </message>
    <message>
        <source>для работы на %1 нужен ключ доступа: укажите --token-file</source>
        <translation>serving on %1 needs an access token: give --token-file</translation>
    </message>
    <message>
        <source>--reference требует журнал данных</source>
        <translation>--reference needs a data log</translation>
    </message>
    <message>
        <source>--shift должно быть числом секунд от -%1 до %1</source>
        <translation>--shift must be a number of seconds from -%1 to %1</translation>
    </message>
    <message>
        <source>--shift требует --reference</source>
        <translation>--shift needs --reference</translation>
    </message>
    <message>
        <source>--comments требует файл</source>
        <translation>--comments needs a file</translation>
    </message>
    <message>
        <source>--rate-window должно быть числом секунд не меньше 1</source>
        <translation>--rate-window must be a number of seconds of at least 1</translation>
    </message>
    <message>
        <source>--mqtt требует HOST:PORT, например 127.0.0.1:1883 или broker.lan:8883</source>
        <translation>--mqtt wants HOST:PORT, e.g. 127.0.0.1:1883 or broker.lan:8883</translation>
    </message>
    <message>
        <source>--%1 требует --mqtt HOST:PORT</source>
        <translation>--%1 needs --mqtt HOST:PORT</translation>
    </message>
    <message>
        <source>--mqtt-user и --mqtt-password-file задаются вместе</source>
        <translation>--mqtt-user and --mqtt-password-file go together</translation>
    </message>
    <message>
        <source>--mqtt-ca требует имя файла</source>
        <translation>--mqtt-ca needs a file name</translation>
    </message>
    <message>
        <source>--mqtt-queue должно быть целым числом от 1 до %1</source>
        <translation>--mqtt-queue must be a whole number from 1 to %1</translation>
    </message>
    <message>
        <source>неизвестный параметр %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>%1 требует значения</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>%1 не принимает значения</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>не выбран порт: укажите --port DEVICE или выберите порт в программе</source>
        <translation>no port chosen: give --port DEVICE or choose one in the program</translation>
    </message>
    <message>
        <source>не файл установок: в нём %1 байт, а в файле установок %2</source>
        <translation>not a settings record: it holds %1 bytes, a settings record %2</translation>
    </message>
    <message>
        <source>запишите установки снова: korvelctl write-settings ФАЙЛ или из программы</source>
        <translation>write the settings again: korvelctl write-settings FILE, or from the program</translation>
    </message>
    <message>
        <source>запишите их снова: korvelctl --port %1 write-settings %2</source>
        <translation>write them again: korvelctl --port %1 write-settings %2</translation>
    </message>
    <message>
        <source>мониторинг продолжается, журнал будет записываться снова, когда файл примет запись</source>
        <translation>monitoring goes on, the log is written again once the file takes writes</translation>
    </message>
    <message>
        <source>журнал снова пишется: новый запуск в том же файле</source>
        <translation>the log is written again: a new run in the same file</translation>
    </message>
    <message>
        <source>предупреждение: %1</source>
        <translation>warning: %1</translation>
    </message>
    <message>
        <source>стандартный вывод: ошибка записи</source>
        <translation>standard output: write error</translation>
    </message>
    <message>
        <source>не удаётся открыть: %1</source>
        <translation>cannot open: %1</translation>
    </message>
    <message>
        <source>ошибка записи: %1</source>
        <translation>write error: %1</translation>
    </message>
    <message>
        <source>это сам журнал: укажите другой файл OUT</source>
        <translation>this is the log itself: give another OUT</translation>
    </message>
    <message>
        <source> и ещё %1</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <source>%1: пропущено строк: %2 (неверное число полей или не число): %3</source>
        <translation>%1: lines skipped: %2 (wrong number of fields or not a number): %3</translation>
    </message>
    <message>
        <source>файл уже есть: --append допишет к нему, --force заменит его</source>
        <translation>exists already: give --append to add to it or --force to replace it</translation>
    </message>
    <message>
        <source>в файле %1 байт, а нужно %2</source>
        <translation>the file holds %1 bytes where %2 are needed</translation>
    </message>
    <message>
        <source>в заданном времени меньше двух отсчётов</source>
        <translation>fewer than two samples in the time asked for</translation>
    </message>
    <message>
        <source>эта программа работает с версией прошивки 1.2</source>
        <translation>this program works with firmware version 1.2</translation>
    </message>
    <message>
        <source>Установки блока на %1 сохранены в %2</source>
        <translation>Settings of the unit on %1 saved to %2</translation>
    </message>
    <message>
        <source>не удаётся записать файл параметров</source>
        <translation>cannot write the parameter file</translation>
    </message>
    <message>
        <source>не удаётся прочитать файл параметров</source>
        <translation>cannot read the parameter file</translation>
    </message>
    <message>
        <source>Установки из %1 записаны в блок на %2</source>
        <translation>Settings from %1 written to the unit on %2</translation>
    </message>
    <message>
        <source>Блок на %1 сохранил установки в ПЗУ</source>
        <translation>The unit on %1 stored its settings in its EEPROM</translation>
    </message>
    <message>
        <source>Останов блока на %1 сброшен</source>
        <translation>The unit on %1 left its stop state</translation>
    </message>
    <message>
        <source>график %1 не показан: в журнале нет его параметра</source>
        <translation>graph %1 is not shown: the log does not hold its parameter</translation>
    </message>
    <message>
        <source>из него не взято ни одного отсчёта</source>
        <translation>no sample could be taken from it</translation>
    </message>
    <message>
        <source>картинку не удалось нарисовать</source>
        <translation>the picture could not be drawn</translation>
    </message>
    <message>
        <source>--%1 относится к команде %2</source>
        <translation>--%1 belongs to the %2 command</translation>
    </message>
    <message>
        <source>--port требует имя устройства</source>
        <translation>--port needs a device name</translation>
    </message>
    <message>
        <source>--baud должно быть целым числом от %1 до %2</source>
        <translation>--baud must be a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>--count должно быть целым числом не меньше 1</source>
        <translation>--count must be a whole number of at least 1</translation>
    </message>
    <message>
        <source>--seconds должно быть числом больше 0</source>
        <translation>--seconds must be a number above 0</translation>
    </message>
    <message>
        <source>--log требует имя файла</source>
        <translation>--log needs a file name</translation>
    </message>
    <message>
        <source>--append и --force требуют --log</source>
        <translation>--append and --force need --log</translation>
    </message>
    <message>
        <source>--tick-ms должно быть целым числом от 1 до %1</source>
        <translation>--tick-ms must be a whole number from 1 to %1</translation>
    </message>
    <message>
        <source>plot требует --png OUT</source>
        <translation>plot needs --png OUT</translation>
    </message>
    <message>
        <source>--from должно быть числом секунд не меньше 0</source>
        <translation>--from must be a number of seconds of at least 0</translation>
    </message>
    <message>
        <source>--to должно быть числом секунд не меньше 0</source>
        <translation>--to must be a number of seconds of at least 0</translation>
    </message>
    <message>
        <source>--to должно быть больше --from</source>
        <translation>--to must come after --from</translation>
    </message>
    <message>
        <source>--size должно быть WxH, каждое от %1 до %2</source>
        <translation>--size must be WxH, each from %1 to %2</translation>
    </message>
    <message>
        <source>--graphs должно перечислять номера графиков от 0 до %1</source>
        <translation>--graphs must list graph numbers from 0 to %1</translation>
    </message>
    <message>
        <source>--current должно быть номером графика от 0 до %1</source>
        <translation>--current must be a graph number from 0 to %1</translation>
    </message>
    <message>
        <source>--current должен быть одним из --graphs</source>
        <translation>--current must be one of the --graphs</translation>
    </message>
    <message>
        <source>не задана команда</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>неизвестная команда %1</source>
        <translation>unknown command %1</translation>
    </message>
    <message>
        <source>export требует --csv OUT</source>
        <translation>export needs --csv OUT</translation>
    </message>
    <message>
        <source>команде %1 нужен один FILE</source>
        <translation>%1 needs one FILE</translation>
    </message>
    <message>
        <source>лишний аргумент %1</source>
        <translation>unexpected argument %1</translation>
    </message>
    <message>
        <source>TimerPeriod=%1 вне пределов %2…%3; взят период 1</source>
        <translation>TimerPeriod=%1 is outside %2…%3; a period of 1 is used</translation>
    </message>
    <message>
        <source>подробнее: korvelctl --help или korvelctl КОМАНДА --help</source>
        <translation>more: korvelctl --help or korvelctl COMMAND --help</translation>
    </message>
    <message>
        <source>--run должно быть номером записи от 1</source>
        <translation>--run must be a run number from 1</translation>
    </message>
    <message>
        <source>report требует одно из --pdf OUT, --html OUT, --csv OUT</source>
        <translation>report needs one of --pdf OUT, --html OUT, --csv OUT</translation>
    </message>
    <message>
        <source>--%1 требует имя файла</source>
        <translation>--%1 needs a file name</translation>
    </message>
    <message>
        <source>в журнале нет записи %1: записей в нём %2</source>
        <translation>the log has no run %1: it has %2 runs</translation>
    </message>
    <message>
        <source>--csv пишет таблицу папки; для журнала — --pdf или --html</source>
        <translation>--csv writes the table of a folder; for a log use --pdf or --html</translation>
    </message>
    <message>
        <source>%1: прочитано журналов: %2 из %3</source>
        <translation>%1: logs read: %2 of %3</translation>
    </message>
    <message>
        <source>для папки — только --csv или --html: таблица её прогонов</source>
        <translation>a folder takes only --csv or --html: the table of its runs</translation>
    </message>
</context>
<context>
    <name>live_status</name>
    <message>
        <source>Неизвестно</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Норма</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Авария:</source>
        <translation>Alarm:</translation>
    </message>
    <message>
        <source>Вр</source>
        <translation>Tm</translation>
    </message>
</context>
<context>
    <name>mode_setpoints</name>
    <message>
        <source>Откл.</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>ШИМ(%)</source>
        <translation>PWM (%)</translation>
    </message>
    <message>
        <source>Стаб.Давл.</source>
        <translation>Stab. press.</translation>
    </message>
    <message>
        <source>Стаб.Тбак</source>
        <translation>Stab. Ttank</translation>
    </message>
    <message>
        <source>Откл. в 0</source>
        <translation>Off at 0</translation>
    </message>
    <message>
        <source>Откл. в 1</source>
        <translation>Off at 1</translation>
    </message>
    <message>
        <source>Стаб. Тд</source>
        <translation>Stab. Td</translation>
    </message>
    <message>
        <source>Стаб. Тк</source>
        <translation>Stab. Tc</translation>
    </message>
    <message>
        <source>Стаб. Тк-Тд</source>
        <translation>Stab. Tc-Td</translation>
    </message>
</context>
<context>
    <name>page_exchange</name>
    <message>
        <source>Ошибка чтения из блока</source>
        <translation>Error reading from the unit</translation>
    </message>
    <message>
        <source>Ошибка записи в блок</source>
        <translation>Error writing to the unit</translation>
    </message>
    <message>
        <source>Ошибка записи в ПЗУ блока</source>
        <translation>Error writing to the unit EEPROM</translation>
    </message>
</context>
<context>
    <name>record_check</name>
    <message>
        <source>Резерв: ШИМ канала 3 (%)</source>
        <translation>Reserve: channel 3 PWM (%)</translation>
    </message>
    <message>
        <source>%1 (не число блока)</source>
        <translation>%1 (not a number the unit holds)</translation>
    </message>
    <message>
        <source>%1 (допустимо %2…%3)</source>
        <translation>%1 (allowed %2…%3)</translation>
    </message>
    <message>
        <source>Установки не записаны в контроллер: значения вне допустимых пределов:
%1</source>
        <translation>The settings were not written to the controller: values out of their ranges:
%1</translation>
    </message>
</context>
<context>
    <name>remote_page</name>
    <message>
        <source>Неизвестно</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Норма</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Авария:</source>
        <translation>Alarm:</translation>
    </message>
    <message>
        <source>Нет связи с контроллером</source>
        <translation>No link to the controller</translation>
    </message>
    <message>
        <source>Мониторинг выключен</source>
        <translation>Monitoring is off</translation>
    </message>
    <message>
        <source>Остановлен</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>Останов отправлен</source>
        <translation>Stop sent</translation>
    </message>
    <message>
        <source>Связь:</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>Таймер:</source>
        <translation>Timer:</translation>
    </message>
    <message>
        <source>Лог:</source>
        <translation>Log:</translation>
    </message>
    <message>
        <source>Замер:</source>
        <translation>Sample:</translation>
    </message>
    <message>
        <source>есть</source>
        <translation>up</translation>
    </message>
    <message>
        <source>повтор</source>
        <translation>retrying</translation>
    </message>
    <message>
        <source>пауза</source>
        <translation>paused</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>закрыт</source>
        <translation>closed</translation>
    </message>
    <message>
        <source>Ошибка связи с контроллером</source>
        <translation>Controller link error</translation>
    </message>
    <message>
        <source>Нет связи с сервером</source>
        <translation>No connection to the server</translation>
    </message>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Температуры за последний час, °C</source>
        <translation>Temperatures over the last hour, °C</translation>
    </message>
    <message>
        <source>Прочие величины за последний час, каждая в своём масштабе</source>
        <translation>Other values over the last hour, each on its own scale</translation>
    </message>
    <message>
        <source>Тб — температура в баке</source>
        <translation>Тб — tank temperature</translation>
    </message>
    <message>
        <source>Тд — температура в дефлегматоре</source>
        <translation>Тд — dephlegmator temperature</translation>
    </message>
    <message>
        <source>Тк — температура в колонне</source>
        <translation>Тк — column temperature</translation>
    </message>
    <message>
        <source>Тр — резервная температура</source>
        <translation>Тр — reserve temperature</translation>
    </message>
    <message>
        <source>Дб — давление в баке</source>
        <translation>Дб — tank pressure</translation>
    </message>
    <message>
        <source>А4 — резервный вход АЦП</source>
        <translation>А4 — reserve ADC input</translation>
    </message>
    <message>
        <source>Л0 — логический вход 0</source>
        <translation>Л0 — logic input 0</translation>
    </message>
    <message>
        <source>Л1 — логический вход 1</source>
        <translation>Л1 — logic input 1</translation>
    </message>
    <message>
        <source>Л2 — логический вход 2</source>
        <translation>Л2 — logic input 2</translation>
    </message>
    <message>
        <source>Л3 — логический вход 3</source>
        <translation>Л3 — logic input 3</translation>
    </message>
    <message>
        <source>Лампы: серая — норма, зелёная — сигнал, жёлтая — превышение без реакции, красная — авария</source>
        <translation>Lamps: grey — normal, green — signal, yellow — over the limit without a reaction, red — alarm</translation>
    </message>
    <message>
        <source>Ключ доступа</source>
        <translation>Access token</translation>
    </message>
    <message>
        <source>Войти</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Введите ключ доступа к этому серверу. Страница запомнит его до закрытия браузера.</source>
        <translation>Enter this server's access token. The page keeps it until the browser is closed.</translation>
    </message>
</context>
<context>
    <name>setting_labels</name>
    <message>
        <source>Версия прошивки</source>
        <translation>Firmware version</translation>
    </message>
    <message>
        <source>Сигнал</source>
        <translation>Signal</translation>
    </message>
    <message>
        <source>Отключение</source>
        <translation>Switch-off</translation>
    </message>
    <message>
        <source>Инверсии превышения пределов</source>
        <translation>Inverted limits</translation>
    </message>
    <message>
        <source>Бак: Инверс. выхода</source>
        <translation>Tank: Inverted output</translation>
    </message>
    <message>
        <source>Клапан: Инверсия выхода</source>
        <translation>Valve: Inverted output</translation>
    </message>
    <message>
        <source>Импульсный клапан</source>
        <translation>Pulse valve</translation>
    </message>
    <message>
        <source>Период ШИМ (тики 100 мс)</source>
        <translation>PWM period (100 ms ticks)</translation>
    </message>
    <message>
        <source>Длит.импульса для имп. клап.</source>
        <translation>Pulse length for the pulse valve</translation>
    </message>
    <message>
        <source>Резерв: Инверс. выхода</source>
        <translation>Reserve: Inverted output</translation>
    </message>
    <message>
        <source>Номер термометра бака</source>
        <translation>Tank thermometer number</translation>
    </message>
    <message>
        <source>Номер термометра дефлегматора</source>
        <translation>Dephlegmator thermometer number</translation>
    </message>
    <message>
        <source>Номер термометра колонны</source>
        <translation>Column thermometer number</translation>
    </message>
    <message>
        <source>Номер резервного термометра</source>
        <translation>Reserve thermometer number</translation>
    </message>
    <message>
        <source>Окна индикации</source>
        <translation>Display windows</translation>
    </message>
    <message>
        <source>Контраст (%)</source>
        <translation>Contrast (%)</translation>
    </message>
    <message>
        <source>Подсветка (%)</source>
        <translation>Backlight (%)</translation>
    </message>
    <message>
        <source>Окно пользователя</source>
        <translation>User window</translation>
    </message>
    <message>
        <source>Бак: Смещение АЦП</source>
        <translation>Tank: ADC offset</translation>
    </message>
    <message>
        <source>Резерв: Смещение АЦП</source>
        <translation>Reserve: ADC offset</translation>
    </message>
    <message>
        <source>Бак: Множитель АЦП</source>
        <translation>Tank: ADC scale</translation>
    </message>
    <message>
        <source>Резерв: Множитель АЦП</source>
        <translation>Reserve: ADC scale</translation>
    </message>
    <message>
        <source>Режим бака</source>
        <translation>Tank mode</translation>
    </message>
    <message>
        <source>Бак: ШИМ(%)</source>
        <translation>Tank: PWM (%)</translation>
    </message>
    <message>
        <source>Давл.Кпроп</source>
        <translation>Press. Kprop</translation>
    </message>
    <message>
        <source>Давл.Кинт</source>
        <translation>Press. Kint</translation>
    </message>
    <message>
        <source>Давл.Кдиф</source>
        <translation>Press. Kdiff</translation>
    </message>
    <message>
        <source>Темп.Кпроп</source>
        <translation>Temp. Kprop</translation>
    </message>
    <message>
        <source>Темп.Кинт</source>
        <translation>Temp. Kint</translation>
    </message>
    <message>
        <source>Темп.Кдиф</source>
        <translation>Temp. Kdiff</translation>
    </message>
    <message>
        <source>Резерв: Режим работы</source>
        <translation>Reserve: Operating mode</translation>
    </message>
    <message>
        <source>Резерв: ШИМ(%)</source>
        <translation>Reserve: PWM (%)</translation>
    </message>
    <message>
        <source>Стаб. АЦП3</source>
        <translation>Stab. ADC3</translation>
    </message>
    <message>
        <source>Стаб. Трез</source>
        <translation>Stab. reserve T</translation>
    </message>
    <message>
        <source>Резерв: К проп</source>
        <translation>Reserve: K prop</translation>
    </message>
    <message>
        <source>Резерв: К инт</source>
        <translation>Reserve: K int</translation>
    </message>
    <message>
        <source>Резерв: К диф</source>
        <translation>Reserve: K diff</translation>
    </message>
    <message>
        <source>Режим клапана</source>
        <translation>Valve mode</translation>
    </message>
    <message>
        <source>Клапан: Заданный ШИМ</source>
        <translation>Valve: Set PWM</translation>
    </message>
    <message>
        <source>Клапан: Стаб. Тдефлегм</source>
        <translation>Valve: Stab. dephlegmator T</translation>
    </message>
    <message>
        <source>Клапан: Стаб. Тколонны</source>
        <translation>Valve: Stab. column T</translation>
    </message>
    <message>
        <source>Клапан: Стаб. Ткол-Тдеф</source>
        <translation>Valve: Stab. column-dephl. T</translation>
    </message>
    <message>
        <source>Клапан: Кпроп</source>
        <translation>Valve: Kprop</translation>
    </message>
    <message>
        <source>Клапан: Кинт</source>
        <translation>Valve: Kint</translation>
    </message>
    <message>
        <source>Клапан: Кдифф</source>
        <translation>Valve: Kdiff</translation>
    </message>
    <message>
        <source>Сигнал (АЦП)</source>
        <translation>Signal (ADC)</translation>
    </message>
    <message>
        <source>Отключение (АЦП)</source>
        <translation>Switch-off (ADC)</translation>
    </message>
    <message>
        <source>Инверсии превышения (АЦП)</source>
        <translation>Inverted limits (ADC)</translation>
    </message>
    <message>
        <source>Максим. время отсутствия связи (сек)</source>
        <translation>Longest time without a link (s)</translation>
    </message>
    <message>
        <source>Отключен</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Мощн. (%ШИМ)</source>
        <translation>Power (% PWM)</translation>
    </message>
    <message>
        <source>Стаб. Дбака</source>
        <translation>Stab. tank pressure</translation>
    </message>
    <message>
        <source>Стаб. Тбака</source>
        <translation>Stab. tank T</translation>
    </message>
    <message>
        <source>Отключен в 0</source>
        <translation>Off at 0</translation>
    </message>
    <message>
        <source>Отключен в 1</source>
        <translation>Off at 1</translation>
    </message>
    <message>
        <source>Заданный ШИМ</source>
        <translation>Set PWM</translation>
    </message>
    <message>
        <source>Стаб. Тдефлегм</source>
        <translation>Stab. dephlegmator T</translation>
    </message>
    <message>
        <source>Стаб. Тколонны</source>
        <translation>Stab. column T</translation>
    </message>
    <message>
        <source>Стаб. Ткол-Тдеф</source>
        <translation>Stab. column-dephl. T</translation>
    </message>
    <message>
        <source>Стаб. Ацп3</source>
        <translation>Stab. ADC3</translation>
    </message>
</context>
<context>
    <name>settings_differences</name>
    <message>
        <source>вкл</source>
        <translation>on</translation>
    </message>
    <message>
        <source>выкл</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Разрешение останова по аварии</source>
        <translation>Allow a stop on alarm</translation>
    </message>
    <message>
        <source>Разрешение останова при потере связи с компьютером</source>
        <translation>Allow a stop when the link to the computer is lost</translation>
    </message>
    <message>
        <source>Установки в контроллере отличаются от сохранённых в программе:
</source>
        <translation>The settings in the controller differ from those stored in the program:
</translation>
    </message>
    <message>
        <source>
%1: сохранено %2, в контроллере %3</source>
        <translation>
%1: stored %2, in the controller %3</translation>
    </message>
    <message>
        <source>
… и ещё %1</source>
        <translation>
… and %1 more</translation>
    </message>
    <message>
        <source>

Записать сохранённые установки в контроллер?</source>
        <translation>

Write the stored settings to the controller?</translation>
    </message>
    <message>
        <source>%1 — недопустимо</source>
        <translation>%1 — not allowed</translation>
    </message>
    <message>
        <source>

Сохранённые установки содержат недопустимые значения и не будут записаны в контроллер. Действуют установки контроллера.</source>
        <translation>

The stored settings hold values that are not allowed and will not be written to the controller. The controller&apos;s settings are in effect.</translation>
    </message>
</context>
<context>
    <name>stored_range</name>
    <message>
        <source>В настройках %1=%2 вне пределов %3…%4; взято значение по умолчанию %5.</source>
        <translation>In the settings %1=%2 is outside %3…%4; the default %5 is used.</translation>
    </message>
</context>
<context>
    <name>unit_commands</name>
    <message>
        <source>Запись состояния</source>
        <translation>Writing the state</translation>
    </message>
    <message>
        <source>Ошибка чтения из блока 1</source>
        <translation>Error reading block 1 from the unit</translation>
    </message>
    <message>
        <source>Чтение состояния</source>
        <translation>Reading the state</translation>
    </message>
    <message>
        <source>Ошибка чтения из блока 2</source>
        <translation>Error reading block 2 from the unit</translation>
    </message>
    <message>
        <source>Ошибка при чтении данных из блока</source>
        <translation>Error reading data from the unit</translation>
    </message>
    <message>
        <source>Ошибка при записи данных в блок</source>
        <translation>Error writing data to the unit</translation>
    </message>
    <message>
        <source>Ошибка при записи статуса в блок </source>
        <translation>Error writing the status to the unit </translation>
    </message>
    <message>
        <source>Ошибка при записи данных</source>
        <translation>Error writing data</translation>
    </message>
    <message>
        <source>Ошибка при записи состояния</source>
        <translation>Error writing the state</translation>
    </message>
    <message>
        <source>Ошибка команды записи в ПЗУ блока</source>
        <translation>Error in the unit EEPROM write command</translation>
    </message>
    <message>
        <source>Версия прошивки: %1</source>
        <translation>Firmware version: %1</translation>
    </message>
    <message>
        <source>
Эта программа работает с версией прошивки 1.2</source>
        <translation>
This program works with firmware version 1.2</translation>
    </message>
</context>
<context>
    <name>write_check</name>
    <message>
        <source>блок %1, байт %2</source>
        <translation>block %1, byte %2</translation>
    </message>
    <message>
        <source>байт состояния (блок %1, байт %2)</source>
        <translation>state byte (block %1, byte %2)</translation>
    </message>
    <message>
        <source>команда дисплея (блок %1, байт %2)</source>
        <translation>display command (block %1, byte %2)</translation>
    </message>
    <message>
        <source>: записано </source>
        <translation>: written </translation>
    </message>
    <message>
        <source>, в контроллере </source>
        <translation>, in the controller </translation>
    </message>
    <message>
        <source>Запись не подтвердилась чтением из блока:</source>
        <translation>Reading back from the unit did not confirm the write:</translation>
    </message>
    <message>
        <source>
и ещё %1 байт</source>
        <translation>
and %1 more bytes</translation>
    </message>
    <message>
        <source>Проверка: </source>
        <translation>Check: </translation>
    </message>
    <message>
        <source>Запись не проверена: ошибка чтения из блока</source>
        <translation>Write not verified: error reading from the unit</translation>
    </message>
</context>
<context>
    <name>WriteMarker</name>
    <message>
        <source>блок %1</source>
        <translation>block %1</translation>
    </message>
    <message>
        <source>блоки %1–%2</source>
        <translation>blocks %1–%2</translation>
    </message>
    <message>
        <source>последняя запись установок в контроллер прервана: байт состояния может быть прежним</source>
        <translation>the last write of the settings to the unit was interrupted: the state byte may hold its old value</translation>
    </message>
    <message>
        <source>последняя запись установок в контроллер прервана: %1 из %2 и байт состояния могут хранить прежние значения</source>
        <translation>the last write of the settings to the unit was interrupted: %1 of %2 and the state byte may hold old values</translation>
    </message>
</context>
</TS>
